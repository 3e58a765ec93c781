#!/usr/bin/env bash
# Starts the real program on a virtual screen with a small window manager (so the pictures show
# the window titles and frames), drives it through a typical design with the keyboard and saves
# what the user sees as PNG files in screenshots/. A few of them, cut to the windows and made
# smaller, replace the README's pictures in docs/screenshots/.
#   QELMOR_BUILD: the build directory that holds qelmor (default: build)
#   QELMOR_DISPLAY: the X display to start the virtual screen on (default: a random one, :90-:98)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${QELMOR_BUILD:-build}"
program="$build/qelmor"
out=screenshots
[ -x "$program" ] || { echo "No program at $program; build it first." >&2; exit 1; }
for tool in Xvfb openbox xprop xdotool import convert; do
  command -v "$tool" >/dev/null || { echo "$tool is missing; run scripts/install-deps.sh" >&2; exit 1; }
done
mkdir -p "$out"
# The program starts in an empty folder of its own, so its file dialog shows that folder and
# not the checkout (nor a crowded /tmp), and nothing it might save lands in the source tree.
program="$(realpath "$program")"
work_dir="$(mktemp -d /var/tmp/qelmor-screenshots.XXXXXX)"
mkdir "$work_dir/circuits"

display="${QELMOR_DISPLAY:-:$((90 + RANDOM % 9))}"
if [ -e "/tmp/.X${display#:}-lock" ]; then
  echo "Display $display is taken by another X server; choose another with QELMOR_DISPLAY." >&2
  exit 1
fi
Xvfb "$display" -screen 0 1600x1000x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
wm_pid=""
program_pid=""
cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null || true
  kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work_dir"
}
trap cleanup EXIT
export DISPLAY="$display"
started=""
for _ in $(seq 50); do
  kill -0 "$xvfb_pid" 2>/dev/null || break
  xdotool getdisplaygeometry >/dev/null 2>&1 && { started=yes; break; }
  sleep 0.1
done
if [ -z "$started" ] || ! kill -0 "$xvfb_pid" 2>/dev/null; then
  echo "Xvfb did not start on display $display; choose another with QELMOR_DISPLAY." >&2
  exit 1
fi

openbox --sm-disable >/dev/null 2>&1 &
wm_pid=$!
for _ in $(seq 50); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done

(cd "$work_dir/circuits" && exec "$program") >/dev/null 2>&1 &
program_pid=$!

# Waits for a top-level window whose title is exactly $1 and gives it the keyboard; its id is
# left in $window.
window=""
focus_window() {
  window=""
  for _ in $(seq 100); do
    window="$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | tail -n 1 || true)"
    [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || { echo "No window \"$1\" appeared." >&2; exit 1; }
  xdotool windowfocus --sync "$window"
  sleep 0.5
}
keys() { xdotool key --delay 120 "$@"; sleep 0.6; }
shot() { import -window root "$out/$1.png"; echo "$out/$1.png"; }

# The design window as it starts.
focus_window QELMOR
shot design-window

# SYNTHESIZE with the defaults: the leading-element dialog, then the cutoff prompt with 1E9.
keys alt+s
focus_window "QELMOR FILTER SYNTHESIZER"
keys space
shot leading-element
keys Return
sleep 0.5
shot cutoff-prompt
keys Return
focus_window QELMOR
shot design-netlist

# SAVE CIRCUIT opens the file dialog; Escape cancels it.
keys alt+c
focus_window "File Save As"
shot file-dialog
keys Escape
focus_window QELMOR

# SIMULATE opens the network analyzer; Sweep draws S11 and S21.
keys alt+m
sleep 0.5
keys alt+s
sleep 1
shot analyzer

# View > Group Delay... and View > Smith Chart... beside the analyzer; each view's File > Close
# gives the analyzer back.
keys alt+v g
sleep 0.5
shot group-delay
keys alt+f c
keys alt+v m
sleep 0.5
shot smith-chart
keys alt+f c

# Help > About QELMOR... from the analyzer, then the introduction from the design window.
keys alt+h a
sleep 0.5
shot about
keys Escape
focus_window QELMOR
keys alt+v s
keys alt+h i
sleep 0.5
shot introduction
keys Escape

# Chebyshev: the option button has no access key, so it is clicked where the layout puts it
# (the design window sits at the top left inside the frame, whatever the window manager's
# title bar above it); then the ripple dialog the run opens.
focus_window QELMOR
xdotool mousemove --window "$window" 40 158 click 1
sleep 0.5
keys alt+s
focus_window "Chebyshev Filters"
shot chebyshev-ripple
keys Return
focus_window "QELMOR FILTER SYNTHESIZER"
keys space Return
sleep 0.5
keys Return
focus_window QELMOR
shot chebyshev-netlist

# User Defined, the option under Chebyshev: the window the run opens over the Butterworth
# values; Continue, the leading element and the cutoff prompt.
xdotool mousemove --window "$window" 40 185 click 1
sleep 0.5
keys alt+s
focus_window "User Defined Filter Option"
shot user-defined
keys alt+d
focus_window "QELMOR FILTER SYNTHESIZER"
keys space Return
sleep 0.5
keys Return
focus_window QELMOR
shot user-defined-netlist

# Butterworth and the top-C designer: its notes at opening, then an update (Return) and Escape,
# which closes it and lets the run complete.
xdotool mousemove --window "$window" 40 133 click 1
xdotool mousemove --window "$window" 173 237 click 1
sleep 0.5
keys alt+s
focus_window "Top-C Coupled Band Pass Filter - Interactive Design Window"
shot topc-designer
keys Return
shot topc-designer-netlist
keys Escape
focus_window QELMOR

# The parallel coupled line designer after an update.
xdotool mousemove --window "$window" 173 263 click 1
sleep 0.5
keys alt+s
focus_window "Parallel Coupled Line Distributed Filter"
keys alt+u
shot pcl-designer
keys alt+c
focus_window QELMOR
shot pcl-netlist

# The stepped impedance resonator designer: its notes and the resonator of the initial boxes at
# opening, then an update (Alt+U), and Close (Alt+C), which lets the run complete.
xdotool mousemove --window "$window" 173 289 click 1
sleep 0.5
keys alt+s
focus_window "Stepped Impedance Resonator \(SIR\) Distributed Filter"
shot sir-designer
keys alt+u
shot sir-designer-netlist
keys alt+c
focus_window QELMOR
shot sir-netlist

# The mask designer from the frame's Tools menu: the window as it opens; an elliptic low pass
# with its mask after typing a nearer stop-band edge (Alt+S) and more attenuation (Alt+I); the
# band stop the kind proposes (Alt+O) at 60 dB, designed (Alt+D) and swept in the analyzer with its mask
# (the design window is clicked to give it the keyboard for SIMULATE).
focus_window QELMOR
keys alt+t s
sleep 0.5
shot mask-designer
keys alt+s ctrl+a 1 period 5 alt+i ctrl+a 5 0
shot mask-designer-elliptic
keys alt+o alt+i ctrl+a 6 0
shot mask-designer-band-stop
keys alt+d
sleep 0.5
xdotool mousemove --window "$window" 300 70 click 1
sleep 0.5
keys alt+m
sleep 0.5
keys alt+s
sleep 1
shot mask-designer-analyzer

# The components window over that band stop: inductor Q 500 and capacitor Q 1000 at the default
# frequency, +-0.5 % parts, and a Monte Carlo run of 1000 boards against the design's
# mask (Alt+R); Close waits for the run and gives the analyzer back, which draws the real parts
# and the envelope.
keys alt+v c
focus_window Components
keys alt+i 5 0 0 alt+q 1 0 0 0 alt+n ctrl+a 0 period 5 alt+o ctrl+a 0 period 5
keys alt+r
sleep 3
shot components-monte-carlo
keys alt+c
sleep 0.5
shot analyzer-envelope

# The microstrip realization of a coupled-line design: the designer's update, its Microstrip
# button (Alt+M), Realize (Alt+R) on the first laminate, Show in analyzer (Alt+A), then Close
# (Alt+C) of both windows and SIMULATE, whose sweep draws the copper's traces beside the ideal
# ones.
focus_window QELMOR
xdotool mousemove --window "$window" 40 133 click 1
xdotool mousemove --window "$window" 173 263 click 1
sleep 0.5
keys alt+s
focus_window "Parallel Coupled Line Distributed Filter"
keys alt+u
keys alt+m
focus_window "Microstrip Realization"
keys alt+r
sleep 0.5
shot microstrip-realization
keys alt+a alt+c
focus_window "Parallel Coupled Line Distributed Filter"
keys alt+c
focus_window QELMOR
keys alt+m
sleep 0.5
keys alt+s
sleep 1
shot analyzer-microstrip

# The tune window from the analyzer's View menu, moved over the design window so the analyzer's
# plot shows beside it, after the first slider (the first section's even-mode impedance) moved
# four pages up: the analyzer has re-swept the tuned values.
keys alt+v t
focus_window Tune
xdotool windowmove "$window" 0 40
sleep 0.5
keys Page_Up Page_Up Page_Up Page_Up
sleep 0.5
shot tune-window

# An optimization in progress in the tune window: goals for the coupled-line band pass typed
# into the goals box (Alt+G), Optimize (Alt+O) and the picture while the run goes; then the
# run's end with each goal's margin.
keys alt+g
for goal in 's21>=-0.5dB@1.005GHz..1.045GHz' 's11<=-15dB@1.005GHz..1.045GHz' \
  's21<=-30dB@0.95GHz..0.97GHz' 's21<=-30dB@1.08GHz..1.1GHz'; do
  xdotool type --delay 20 "$goal"
  xdotool key Return
done
xdotool key alt+o
sleep 0.3
shot tune-optimizing
sleep 5
shot tune-optimized

# The README's pictures: each shot cut below and right of its windows (the frame's empty area,
# the colour of the bottom right corner, is left out), at most 920 pixels wide and in 256
# colours, so each file stays small.
readme=docs/screenshots
mkdir -p "$readme"
for name in design-netlist file-dialog analyzer group-delay smith-chart topc-designer-netlist; do
  full="$out/$name.png"
  background="$(convert "$full" -format '%[pixel:p{w-1,h-1}]' info:)"
  # The windows' extent under the frame's title and menu bars (40 pixels).
  box="$(convert "$full" -crop +0+40 +repage -bordercolor "$background" -border 1 -format '%@' info:)"
  if [[ "$box" =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]]; then
    width=$((BASH_REMATCH[3] + BASH_REMATCH[1] + 6))
    height=$((40 + BASH_REMATCH[4] + BASH_REMATCH[2] + 6))
    cut=(-crop "${width}x${height}+0+0" +repage)
  else
    cut=()
  fi
  convert "$full" "${cut[@]}" -resize '920x>' -strip -colors 256 "PNG8:$readme/$name.png"
  echo "$readme/$name.png"
done
