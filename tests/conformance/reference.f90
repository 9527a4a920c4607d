! The GNU Fortran runtime as the reference for the field rules.
!   reference write  CASES OUT   each line of CASES: a 32-bit pattern in hex and an integer
!   reference read   CASES OUT   each line of CASES: one field, read from that external record
!   reference memory CASES OUT   each line of CASES: one field, read from the text in memory
! For each case one line goes to OUT.
program reference
  implicit none
  character(len=16) :: mode
  character(len=4096) :: cases_name, out_name
  call get_command_argument(1, mode)
  call get_command_argument(2, cases_name)
  call get_command_argument(3, out_name)
  open (unit=20, file=trim(out_name), status='replace', action='write')
  select case (trim(mode))
  case ('write')
    call write_cases()
  case ('read')
    call read_cases(.false.)
  case ('memory')
    call read_cases(.true.)
  end select
  close (20)
contains

  subroutine write_cases()
    integer :: bits, n, ios
    real :: x
    character(len=64) :: line
    open (unit=10, file=trim(cases_name), status='old', action='read')
    do
      read (10, '(A)', iostat=ios) line
      if (ios /= 0) exit
      read (line, *) bits, n
      x = transfer(bits, x)
      write (20, '(F9.4,"|",F10.5,"|",F11.4,"|",F12.6,"|",F13.4,"|",F15.5,"|",F15.6,"|",F5.4,"|",F6.4)') &
        x, x, x, x, x, x, x, x, x
      write (20, *) x
      write (20, '(I3,"|",I4,"|",I5,"|",I2.2,"|",I3.2)') n, n, n, n, n
      write (20, *) n
    end do
    close (10)
  end subroutine

  ! Each case line is "w|field text"; the field is read as F(w).0 and as I(w).
  subroutine read_cases(in_memory)
    logical, intent(in) :: in_memory
    integer :: ios, w, bar, i, n
    real :: x
    character(len=200) :: line
    character(len=:), allocatable :: field
    character(len=16) :: rfmt, ifmt
    open (unit=10, file=trim(cases_name), status='old', action='read')
    do
      read (10, '(A)', iostat=ios) line
      if (ios /= 0) exit
      bar = index(line, '|')
      read (line(1:bar-1), *) w
      field = line(bar+1:bar+w)
      write (rfmt, '("(F",I0,".0)")') w
      write (ifmt, '("(I",I0,")")') w
      if (in_memory) then
        read (field, rfmt, iostat=ios) x
        call put_real(ios, x)
        read (field, ifmt, iostat=i) n
        call put_integer(i, n)
      else
        open (unit=11, file='field.tmp', status='replace', action='write')
        write (11, '(A)') field
        close (11)
        open (unit=11, file='field.tmp', status='old', action='read')
        read (11, rfmt, iostat=ios) x
        rewind (11)
        read (11, ifmt, iostat=i) n
        close (11)
        call put_real(ios, x)
        call put_integer(i, n)
      end if
    end do
    close (10)
  end subroutine

  subroutine put_real(ios, x)
    integer, intent(in) :: ios
    real, intent(in) :: x
    if (ios == 0) then
      write (20, '("real ",Z8.8)') x
    else
      write (20, '("real error ",I0)') ios
    end if
  end subroutine

  subroutine put_integer(ios, n)
    integer, intent(in) :: ios, n
    if (ios == 0) then
      write (20, '("integer ",I0)') n
    else
      write (20, '("integer error ",I0)') ios
    end if
  end subroutine
end program
