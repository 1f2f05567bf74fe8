# Sourced by the scripts that stop a program with SIGTERM once it is ready for it.
#   catches_stop PID PROGRAM
# succeeds once process PID runs PROGRAM (an absolute path) and catches SIGTERM (bit 15 of
# SigCgt), read from /proc so that no client of the program's own servers is needed. The program
# is checked first: between its fork and its exec the child is still the starting shell, which
# may briefly catch SIGTERM for a trap of its own, and a signal sent then is swallowed before the
# program exists.
catches_stop() {
    [ "$(readlink "/proc/$1/exe" 2>/dev/null)" = "$2" ] || return 1
    caught="$(awk '/^SigCgt:/ { print $2 }' "/proc/$1/status" 2>/dev/null || true)"
    [ -n "$caught" ] && [ $((0x$caught & 0x4000)) -ne 0 ]
}
