! The expected output of corvel, written independently from the description
! of the deck and its conversion, in the language the deck comes from: the
! GNU Fortran runtime reads the fixed-column cards and writes the free-form
! and fixed-format lines, and 32-bit reals with double-precision formulas give
! the arithmetic. For a valid deck it writes the console on standard output
! and ond.wgs and corvel.dbg in the current folder, with LF line ends.
!   reference DECK
! The test suite runs it over every deck beside it and checks that the golden
! files hold exactly what it writes, with CR LF line ends (see ./regenerate).
program reference
  implicit none
  real, parameter :: pi = 3.1415927, pisixth = 0.5235988, hundredth = 0.01
  character(len=*), parameter :: card = '(10F7.0)'
  character(len=*), parameter :: tail = ' 0   0 0 0   0 0 0   1 1 1 0'
  character(len=*), parameter :: wingtail = '  0   0 0 0   0 0 0   1 1 1   1'

  integer :: j0, j1, j2, j3, j4, j5, j6, nwaf, nwafor, nfus, np, npodor, nf, nfinor, ncan, ncanor
  integer :: nradx(4), nforx(4)
  real :: xaf(30), waforg(20,4), tzord(20,30), waford(20,3,30), ordmax(20,2)
  real :: xfus(30,4), zfus(30,4), fusard(30,4), fusrad(30,4), sfus(30,30,2,4)
  real :: podorg(9,3), xpod(9,30), podord(9,30)
  real :: finorg(6,2,4), xfin(6,10), finord(6,2,10), finx2(6,2,10), finx3(6,2,10)
  real :: canorg(2,2,4), xcan(2,10), canord(2,2,10), canor1(2,2,10), canorx(2,2,10)
  character(len=80) :: title
  character(len=512) :: deckname
  character(len=132) :: record
  integer :: records, ios

  j0 = 0; j1 = 0; j2 = 0; j3 = 0; j4 = 0; j5 = 0; j6 = 0
  nwaf = 0; nwafor = 0; nfus = 0; np = 0; npodor = 0; nf = 0; nfinor = 0; ncan = 0; ncanor = 0
  nradx = 0; nforx = 0
  xaf = 0; waforg = 0; tzord = 0; waford = 0; ordmax = 0
  xfus = 0; zfus = 0; fusard = 0; fusrad = 0; sfus = 0
  podorg = 0; xpod = 0; podord = 0
  finorg = 0; xfin = 0; finord = 0; finx2 = 0; finx3 = 0
  canorg = 0; xcan = 0; canord = 0; canor1 = 0; canorx = 0

  call get_command_argument(1, deckname)
  write (*,*) 'corvel - convert ond configuration to WGS'
  write (*,*) 'Version 2.3 (2 December 2008)'
  open (11, file='ond.wgs', status='replace', action='write')
  write (11,*) 'Created by corvel from: '//trim(deckname)
  open (12, file='corvel.dbg', status='replace', action='write')
  write (12,*) 'Created by corvel from: '//trim(deckname)
  open (10, file=trim(deckname), status='old', action='read')
  records = 0
  do
    read (10, '(A)', iostat=ios) record
    if (ios /= 0) exit
    records = records + 1
  end do
  rewind (10)
  write (*,'(I5,A)') records, ' total input records '

  write (*,*) 'Computing configuration: '
  read (10, '(A80)') title
  write (*,*) title
  write (12,*) title
  read (10, '(24I3)') j0, j1, j2, j3, j4, j5, j6, nwaf, nwafor, nfus, &
    nradx(1), nforx(1), nradx(2), nforx(2), nradx(3), nforx(3), nradx(4), nforx(4), &
    np, npodor, nf, nfinor, ncan, ncanor
  write (*,*) 'Valid data.'

  call readdata()
  call transform()
  call bounds()
  call dump()
  call panels()
  call wing()
  call fuselage()
  call pods()
  call fins()
  call canards()

  write (*,*) 'File ond.wgs has been added to your directory.'
  close (11)
  close (12)
  close (10)
  write (*,*) 'corvel has terminated successfully.'

contains

  subroutine readdata()
    integer :: i, k, p, s, n, m
    write (*,*) 'Begin subroutine ReadConfigurationData'
    if (j0 == 1) read (10, card)
    if (j1 /= 0) then
      read (10, card) (xaf(k), k = 1, nwafor)
      do i = 1, nwaf
        read (10, card) (waforg(i,k), k = 1, 4)
      end do
      if (j1 == 1) then
        do i = 1, nwaf
          read (10, card) (tzord(i,k), k = 1, nwafor)
        end do
      end if
      do i = 1, nwaf
        read (10, card) (waford(i,1,k), k = 1, nwafor)
        waford(i,2,:) = waford(i,1,:)
      end do
    end if
    if (j2 /= 0) then
      do s = 1, nfus
        n = nforx(s)
        read (10, card) (xfus(p,s), p = 1, n)
        if (j6 == 0 .and. j2 == -1) read (10, card) (zfus(p,s), p = 1, n)
        if (j2 == 1) then
          do p = 1, n
            read (10, card) (sfus(k,p,1,s), k = 1, nradx(s))
            read (10, card) (sfus(k,p,2,s), k = 1, nradx(s))
          end do
        else
          read (10, card) (fusard(p,s), p = 1, n)
          do p = 1, n
            fusrad(p,s) = radius(fusard(p,s))
          end do
        end if
      end do
    end if
    if (j3 /= 0) then
      do i = 1, np
        read (10, card) (podorg(i,k), k = 1, 3)
        read (10, card) (xpod(i,k), k = 1, npodor)
        read (10, card) (podord(i,k), k = 1, npodor)
      end do
    end if
    if (j4 /= 0) then
      do i = 1, abs(nf)
        read (10, card) (finorg(i,1,k), k = 1, 4), (finorg(i,2,k), k = 1, 4)
        read (10, card) (xfin(i,k), k = 1, nfinor)
        read (10, card) (finord(i,1,k), k = 1, nfinor)
        if (nf < 0) then
          read (10, card) (finord(i,2,k), k = 1, nfinor)
        else
          finord(i,2,:) = finord(i,1,:)
        end if
      end do
    end if
    if (j5 /= 0) then
      m = abs(ncanor)
      do i = 1, ncan
        read (10, card) (canorg(i,1,k), k = 1, 4), (canorg(i,2,k), k = 1, 4)
        read (10, card) (xcan(i,k), k = 1, m)
        read (10, card) (canord(i,1,k), k = 1, m)
        canord(i,2,:) = canord(i,1,:)
        if (ncanor < 0) then
          read (10, card) (canor1(i,1,k), k = 1, m)
          canor1(i,2,:) = canor1(i,1,:)
        else
          canor1(i,:,:) = canord(i,:,:)
        end if
      end do
    end if
    write (*,*) 'Configuration Data has been read'
  end subroutine

  real function radius(area)
    real, intent(in) :: area
    radius = real(sqrt(dble(area) / dble(pi)))
  end function

  real function chordscale(chord)
    real, intent(in) :: chord
    chordscale = real(dble(chord) * dble(hundredth))
  end function

  subroutine transform()
    integer :: i, e, k
    real :: f, t
    write (*,*) 'Begin subroutine TransformConfigurationData'
    if (j1 /= 0) then
      do i = 1, nwaf
        f = chordscale(waforg(i,4))
        do k = 1, nwafor
          waford(i,1,k) = real(dble(waford(i,1,k)) * dble(f) + dble(waforg(i,3)) + dble(tzord(i,k)))
          waford(i,2,k) = real(dble(waforg(i,3)) - dble(waford(i,2,k)) * dble(f) + dble(tzord(i,k)))
          waford(i,3,k) = real(dble(waforg(i,1)) + dble(xaf(k)) * dble(f))
        end do
      end do
    end if
    if (j4 /= 0) then
      do i = 1, abs(nf)
        do e = 2, 1, -1
          f = chordscale(finorg(i,e,4))
          do k = 1, nfinor
            t = real(dble(finord(i,e,k)) * dble(f))
            finord(i,e,k) = real(dble(finorg(i,e,2)) + dble(t))
            finx2(i,e,k) = real(dble(finorg(i,e,2)) - dble(t))
            finx3(i,e,k) = real(dble(finorg(i,e,1)) + dble(xfin(i,k)) * dble(f))
          end do
        end do
      end do
    end if
    if (j5 /= 0) then
      do i = 1, ncan
        do e = 2, 1, -1
          f = chordscale(canorg(i,e,4))
          do k = 1, abs(ncanor)
            canord(i,e,k) = real(dble(canord(i,e,k)) * dble(f) + dble(canorg(i,e,3)))
            canor1(i,e,k) = real(dble(canorg(i,e,3)) - dble(canor1(i,e,k)) * dble(f))
            canorx(i,e,k) = real(dble(canorg(i,e,1)) + dble(xcan(i,k)) * dble(f))
          end do
        end do
      end do
    end if
    write (*,*) 'Configuration Data has been transformed'
  end subroutine

  subroutine bounds()
    integer :: i, k
    write (*,*) 'Begin subroutine ComputeConfigurationBounds'
    if (j1 /= 0) then
      do i = 1, nwaf
        ordmax(i,1) = waford(i,1,1)
        ordmax(i,2) = waford(i,2,1)
        do k = 2, nwafor
          if (waford(i,1,k) > ordmax(i,1)) ordmax(i,1) = waford(i,1,k)
          if (waford(i,2,k) < ordmax(i,2)) ordmax(i,2) = waford(i,2,k)
        end do
      end do
    end if
    write (*,*) 'Configuration Bounds have been computed'
  end subroutine

  subroutine dump()
    integer :: i, k, p, s
    write (*,*) 'Begin subroutine DumpConfigurationData'
    write (12, '(7I5)') j0, j1, j2, j3, j4, j5, j6
    write (12,*) nwaf, nwafor
    write (12,*) nfus
    write (12,*) nradx
    write (12,*) nforx
    write (12,*) np, npodor
    write (12,*) nf, nfinor
    write (12,*) ncan, ncanor
    if (j1 /= 0) then
      do i = 1, nwaf
        write (12, '(A,I2,A,I2)') 'Airfoil #', i, '  of ', nwaf
        write (12, '(8X,A,8X,A,5X,A,2X,A)') 'x', 'y', 'z-upper', 'z-lower'
        do k = 1, nwafor
          write (12, '(I3,5F9.4)') k, waford(i,3,k), waforg(i,2), waford(i,1,k), waford(i,2,k), tzord(i,k)
        end do
      end do
      write (12,*) 'ORDMAX'
      do i = 1, nwaf
        write (12, '(2F15.6)') ordmax(i,1), ordmax(i,2)
      end do
    end if
    if (j2 /= 0) then
      do s = 1, nfus
        write (12, '(A,I2,A,I2)') 'Fuselage Segment #', s, '  of', nfus
        if (j2 == 1) then
          write (12, '(13X,A,9X,A,9X,A)') 'x', 'y', 'z'
          do p = 1, nforx(s)
            do k = 1, nradx(s)
              write (12, '(2I4,3F10.5)') p, k, xfus(p,s), sfus(k,p,1,s), sfus(k,p,2,s)
            end do
          end do
        else
          write (12, '(9X,A,9X,A,9X,A,9X,A)') 'x', 'z', 'S', 'r'
          do p = 1, nforx(s)
            write (12, '(I4,4F10.5)') p, xfus(p,s), zfus(p,s), fusard(p,s), fusrad(p,s)
          end do
        end if
      end do
    end if
    if (j3 /= 0) then
      do i = 1, np
        write (12, '(A,I2,A,I2)') ' Pod #', i, '   of ', np
        write (12, '(9X,A,9X,A,9X,A,9X,A)') 'x', 'y', 'z', 'r'
        do k = 1, npodor
          write (12, '(I4,4F10.5)') k, podorg(i,1) + xpod(i,k), podorg(i,2), podorg(i,3), podord(i,k)
        end do
      end do
    end if
    if (j4 /= 0) then
      do i = 1, abs(nf)
        write (12, '(A,I2,A,I2)') 'Fin #', i, '   of ', abs(nf)
        write (12, '(15X,A,35X,A)') 'root', 'tip'
        write (12, '(8X,A,6X,A,5X,A,10X,A,6X,A,5X,A)') 'x', 'y-inbd  y-outbd', 'z', 'x', 'y-inbd  y-outbd', 'z'
        do k = 1, nfinor
          write (12, '(I3,4F9.4,F11.4,3F9.4)') k, finx3(i,1,k), finx2(i,1,k), finord(i,1,k), finorg(i,1,3), &
            finx3(i,2,k), finx2(i,2,k), finord(i,2,k), finorg(i,2,3)
        end do
      end do
    end if
    if (j5 /= 0) then
      do i = 1, abs(ncan)
        write (12, '(A,I2,A,I2)') 'Canard #', i, '   of ', abs(ncan)
        write (12, '(15X,A,35X,A)') 'root', 'tip'
        write (12, '(8X,A,8X,A,5X,A,7X,A,8X,A,5X,A)') 'x', 'y', 'z-upper  z-lower', 'x', 'y', 'z-upper  z-lower'
        do k = 1, abs(ncanor)
          write (12, '(I3,4F9.4,F11.4,3F9.4)') k, canorx(i,1,k), canorg(i,1,2), canord(i,1,k), canor1(i,1,k), &
            canorx(i,2,k), canorg(i,2,2), canord(i,2,k), canor1(i,2,k)
        end do
      end do
    end if
    write (*,*) 'Configuration Data has been dumped'
  end subroutine

  subroutine panels()
    integer :: counts(6), i, s, m, u
    character(len=16), parameter :: labels(6) = [character(len=16) :: ' wing panels', ' fuselage panels', &
      ' pod panels', ' fin panels', ' canard panels', ' total panels']
    write (*,*) 'Begin subroutine CountPanels'
    counts = 0
    if (j1 /= 0) counts(1) = 2 * (nwaf - 1) * (nwafor - 1)
    if (j2 /= 0) then
      do s = 1, nfus
        counts(2) = counts(2) + (nradx(s) - 1) * (nforx(s) - 1)
      end do
    end if
    if (j3 /= 0) then
      m = 0
      do i = 1, np
        m = m + merge(2, 1, podorg(i,2) /= 0)
      end do
      counts(3) = 6 * (npodor - 1) * m
    end if
    if (j4 /= 0) then
      m = 0
      do i = 1, abs(nf)
        m = m + merge(2, 1, finorg(i,1,2) /= 0 .or. finorg(i,2,2) /= 0)
      end do
      counts(4) = (nfinor - 1) * m
    end if
    counts(5) = 2 * abs(ncan) * (abs(ncanor) - 1)
    counts(6) = sum(counts(1:5))
    do u = 6, 12, 6
      do i = 1, 6
        if (u == 6) write (*,*) counts(i), trim(labels(i))
        if (u == 12) write (12,*) counts(i), trim(labels(i))
      end do
      if (u == 6) write (*,*) 'Panels have been counted'
      if (u == 12) write (12,*) 'Panels have been counted'
    end do
  end subroutine

  subroutine wing()
    integer :: i, k
    if (j1 == 0) return
    write (11,*) "'WING UPPER'"
    write (11,*) 1, nwaf, nwafor, wingtail
    do i = 1, nwaf
      do k = 1, nwafor
        write (11,*) waford(i,3,k), waforg(i,2), waford(i,1,k)
      end do
    end do
    write (11,*) "'WING LOWER'"
    write (11,*) 2, nwaf, nwafor, wingtail
    do i = 1, nwaf
      do k = 1, nwafor
        write (11,*) waford(i,3,k), waforg(i,2), waford(i,2,k)
      end do
    end do
    write (*,*) 'Wing data sent to Wgs.'
  end subroutine

  subroutine fuselage()
    integer :: s, k, p
    real :: t, st, ct, r
    if (j2 == 0) return
    do s = 1, nfus
      write (11,*) "'FUSELAGE SEGMENT #", s, "'"
      write (11,*) 20 + s, nradx(s), nforx(s), tail
      do k = 1, nradx(s)
        if (j2 == 1) then
          do p = 1, nforx(s)
            write (11,*) xfus(p,s), sfus(k,p,1,s), sfus(k,p,2,s)
          end do
        else
          t = real(dble(k - 1) * dble(pi) / dble(nradx(s) - 1))
          st = sin(t)
          ct = cos(t)
          do p = 1, nforx(s)
            r = radius(fusard(p,s))
            write (11,*) xfus(p,s), real(dble(r) * dble(st)), real(dble(zfus(p,s)) + dble(r) * dble(ct))
          end do
        end if
      end do
    end do
    write (*,*) 'Fuselage data sent to Wgs.'
  end subroutine

  subroutine pods()
    integer :: i, m, k, lines
    real :: t, st, ct
    if (j3 == 0) return
    do i = 1, np
      lines = merge(7, 13, podorg(i,2) == 0)
      write (11,*) "'POD #", i, "'"
      write (11,*) 30 + i, lines, npodor, tail
      do m = 1, lines
        t = real(dble(m - 1) * dble(pisixth))
        st = sin(t)
        ct = cos(t)
        do k = 1, npodor
          write (11,*) real(dble(podorg(i,1)) + dble(xpod(i,k))), &
            real(dble(podorg(i,2)) + dble(podord(i,k)) * dble(st)), &
            real(dble(podorg(i,3)) + dble(podord(i,k)) * dble(ct))
        end do
      end do
    end do
    write (*,*) 'Pod data sent to Wgs.'
  end subroutine

  subroutine fins()
    integer :: i, e, k
    if (j4 == 0) return
    do i = 1, abs(nf)
      write (11,*) "'FIN #", i, "   OUTBOARD'"
      write (11,*) 39 + 2 * i, 2, nfinor, tail
      do e = 1, 2
        do k = 1, nfinor
          write (11,*) finx3(i,e,k), finord(i,e,k), finorg(i,e,3)
        end do
      end do
      if (finorg(i,1,2) /= 0 .or. finorg(i,2,2) /= 0) then
        write (11,*) "'FIN #", i, "   INBOARD'"
        write (11,*) 40 + 2 * i, 2, nfinor, tail
        do e = 1, 2
          do k = 1, nfinor
            write (11,*) finx3(i,e,k), finx2(i,e,k), finorg(i,e,3)
          end do
        end do
      end if
    end do
    write (*,*) 'Fin data sent to Wgs.'
  end subroutine

  subroutine canards()
    integer :: i, e, k
    if (j5 == 0) return
    do i = 1, ncan
      write (11,*) "'CANARD #", i, "  UPPER'"
      write (11,*) 59 + 2 * i, 2, abs(ncanor), tail
      do e = 1, 2
        do k = 1, abs(ncanor)
          write (11,*) canorx(i,e,k), canorg(i,e,2), canord(i,e,k)
        end do
      end do
      write (11,*) "'CANARD #", i, "  LOWER'"
      write (11,*) 60 + 2 * i, 2, abs(ncanor), tail
      do e = 1, 2
        do k = 1, abs(ncanor)
          write (11,*) canorx(i,e,k), canorg(i,e,2), canor1(i,e,k)
        end do
      end do
    end do
    write (*,*) 'Canard data sent to Wgs.'
  end subroutine

end program
