! An independent derivation of plimset's LaWGS objects, for the golden files
! of the examples. The input is read by the GNU Fortran runtime's own
! namelist reader; the points are computed in 32-bit reals, each formula
! evaluated in double from its 32-bit operands and rounded once, and written
! by the runtime's I4 and F15.5 editing.
!
!   plimset_reference INPUT OUTPUT
!
! OUTPUT receives what follows the title line of qrl.wgs (with plain line
! feeds). Only inputs that the runtime's namelist reader reads the same way
! are fit for it: valid groups, counts within the tables.
program plimset_reference
  implicit none
  real, parameter :: pi = 3.1415927, half_pi = 1.5707964
  character(len=*), parameter :: tail = ' 0   0 0 0   0 0 0   1 1 1   0'

  integer :: nb = 2, nxbody = 21, nrows = 8, bcode = 0, ntab = 0
  real :: x(51) = 0, r(51) = 0, rprime(51) = 0, z(51) = 0
  real :: lnose = 0.5, lbody = 1.0, ltail = 0.0, rnose = 0.0, radius = 0.0, rbase = 0.0
  real :: znose = 0.0, zbase = 0.0, xnose = 0.0, xstart = 0.0
  real :: sref = 0, cbar = 0, refmom = 0, mach = 0, rnl = 0, per = 0, bpfs(20) = 0
  integer :: oc = 0, opt = 0, bpcode = 0
  namelist /body/ nb, nxbody, nrows, bcode, ntab, x, r, rprime, z, lnose, lbody, ltail, rnose, radius, &
    rbase, znose, zbase, xnose, xstart, sref, cbar, refmom, mach, oc, opt, rnl, bpcode, bpfs, per

  real :: rootle = 0.0, rootte = 1.0, rooty = 0.0, rootz = 0.0
  real :: tiple = 0.0, tipte = 1.0, tipy = 1.0, tipz = 0.0
  integer :: rows = 6, cols = 8, type = 4
  real :: f(51) = 0, g(51) = 0, p(51) = 0, shear(51) = 0
  real :: tcroot = 0, tctip = 0, wmach = 0, wsref = 0, wrefmom = 0, wcbar = 0, wrnl = 0, wper = 0
  integer :: sect = 0, woc = 0, wopt = 0
  namelist /wing/ rootle, rootte, rooty, rootz, tiple, tipte, tipy, tipz, rows, cols, type, f, g, p, &
    shear, tcroot, tctip, sect

  character(len=4096) :: input_name, output_name
  integer :: ios

  call get_command_argument(1, input_name)
  call get_command_argument(2, output_name)
  open (unit=10, file=trim(input_name), status='old', action='read')
  open (unit=20, file=trim(output_name), status='replace', action='write')

  read (10, nml=body, iostat=ios)
  if (ios >= 0) call write_body()
  rewind (10)
  do
    read (10, nml=wing, iostat=ios)
    if (ios < 0) exit
    call write_wing()
  end do
  close (20)

contains

  real function rounded(v)
    double precision, intent(in) :: v
    rounded = real(v)
  end function

  subroutine fill(a, b, table, n)
    real, intent(in) :: a, b
    integer, intent(in) :: n
    real, intent(inout) :: table(:)
    integer :: k
    real :: t
    if (n <= 0) return
    table(n) = b
    table(1) = a
    do k = 1, n - 2
      t = real(k) / real(n - 1)
      table(k + 1) = rounded(dble(a) + (dble(b) - dble(a)) * dble(t))
    end do
  end subroutine

  real function law(code, t)
    integer, intent(in) :: code
    real, intent(in) :: t
    real :: base, root, arc, rest, twice
    base = rounded(dble(t) * (2d0 - dble(t)))
    select case (code)
    case (0)
      law = base
    case (1)
      law = base ** 0.75
    case (2)
      root = sqrt(t)
      arc = asin(root)
      rest = sqrt(rounded(dble(t) * (1d0 - dble(t))))
      twice = rounded(2d0 * (dble(arc) - (1d0 - 2d0 * dble(t)) * dble(rest)))
      law = sqrt(rounded(dble(twice) / dble(pi)))
    case (3)
      law = sqrt(base)
    case default
      law = t
    end select
  end function

  real function section_radius(s)
    real, intent(in) :: s
    real :: t
    if (s < lnose) then
      t = rounded(dble(s) / dble(lnose))
      section_radius = rounded(dble(rnose) + (dble(radius) - dble(rnose)) * dble(law(bcode, t)))
    else if (dble(s) > dble(lbody) - dble(ltail)) then
      t = rounded((dble(lbody) - dble(s)) / dble(ltail))
      section_radius = rounded(dble(rbase) + (dble(radius) - dble(rbase)) * dble(law(bcode, t)))
    else
      section_radius = radius
    end if
  end function

  real function section_centre(s)
    real, intent(in) :: s
    real :: u
    if (s < lnose) then
      u = rounded((dble(lnose) - dble(s)) / dble(lnose))
      section_centre = rounded(dble(znose) * dble(u) * dble(u))
    else if (dble(s) > dble(lbody) - dble(ltail)) then
      u = rounded((dble(s) - dble(lbody) + dble(ltail)) / dble(ltail))
      section_centre = rounded(dble(zbase) * dble(u) * dble(u))
    else
      section_centre = 0.0
    end if
  end function

  ! Degree 2 in a table of at least three entries.
  real function interpolated(xs, ys, n, v)
    real, intent(in) :: xs(:), ys(:), v
    integer, intent(in) :: n
    real :: u(3), w(3)
    integer :: i, j, k
    j = n
    do i = 1, n
      if (.not. (v > xs(i))) then
        j = i
        exit
      end if
    end do
    j = max(j - 1, 1)
    do while (j + 2 > n)
      j = j - 1
    end do
    do k = 1, 3
      u(k) = v - xs(j + k - 1)
      w(k) = ys(j + k - 1)
    end do
    do i = 1, 2
      do k = i + 1, 3
        w(k) = rounded((dble(u(i)) * dble(w(k)) - dble(u(k)) * dble(w(i))) / (dble(u(i)) - dble(u(k))))
      end do
    end do
    interpolated = w(3)
  end function

  subroutine write_body()
    real :: sx(101), ss(101), sr(101), sz(101), phi, sine, cosine, y, zz
    integer :: i, k
    if (nb < 1) nb = 2
    if (nb > 5) nb = 5
    if (nxbody < 2) nxbody = 21
    if (nxbody > 101) nxbody = 101
    if (bcode >= 0) then
      call fill(xnose, xnose + lbody, sx, nxbody)
      call fill(0.0, lbody, ss, nxbody)
      do i = 1, nxbody
        sr(i) = section_radius(ss(i))
        sz(i) = section_centre(ss(i))
      end do
    else
      call fill(x(1), x(ntab), sx, nxbody)
      do i = 1, nxbody
        if (ntab == 1) then
          sr(i) = r(1)
          sz(i) = z(1)
        else
          sr(i) = interpolated(x, r, ntab, sx(i))
          sz(i) = interpolated(x, z, ntab, sx(i))
        end if
      end do
    end if
    write (20, *) "'BODY'"
    write (20, '(3I4,A)') 1, 2 * nb + 1, nxbody, tail
    do k = 0, 2 * nb
      phi = rounded(dble(k) * dble(half_pi) / dble(nb))
      sine = sin(phi)
      cosine = cos(phi)
      do i = 1, nxbody
        y = sr(i) * sine
        zz = rounded(dble(sz(i)) + dble(sr(i)) * dble(cosine))
        write (20, '(3F15.5)') sx(i), y, zz
      end do
    end do
  end subroutine

  subroutine write_wing()
    integer :: i, j
    double precision :: span
    real :: w, xx
    if (type == 3 .or. type == 4) then
      call fill(rootle, rootte, f, rows + 1)
      call fill(tiple, tipte, g, rows + 1)
    end if
    if (type == 2 .or. type == 4) then
      call fill(rooty, tipy, p, cols + 1)
      call fill(rootz, tipz, shear, cols + 1)
    end if
    write (20, '(A)') "'WING'"
    write (20, '(3I4,A)') 11, cols + 1, rows + 1, tail
    span = dble(p(cols + 1)) - dble(p(1))
    do j = 1, cols + 1
      w = 0.0
      if (span /= 0d0) w = rounded((dble(p(j)) - dble(p(1))) / span)
      do i = 1, rows + 1
        xx = rounded(dble(g(i)) * dble(w) + (1d0 - dble(w)) * dble(f(i)))
        write (20, '(3F15.5)') xx, p(j), shear(j)
      end do
    end do
  end subroutine

end program
