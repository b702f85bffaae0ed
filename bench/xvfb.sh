# Sourced by the benchmark scripts: `start_xvfb FIRST LAST WHO` starts an X server (Xvfb,
# 1280x720) on the first free display number in FIRST..LAST, sets $display and $xvfb (its pid,
# for the caller's exit trap) and waits for its socket.
start_xvfb() {
  display=""
  for n in $(seq "$1" "$2"); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
    display=":$n"
    break
  done
  [ -n "$display" ] || { echo "$3: no free X display number" >&2; exit 1; }
  Xvfb "$display" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
}
