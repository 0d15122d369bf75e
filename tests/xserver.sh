#!/usr/bin/env bash
# The X server of the suites whose behaviour depends on the window system
# (docking, window placement, dialogs, focus, the end-to-end test). CTest runs
# "start" before the first of them and "stop" after the last; each of them
# runs through "run".
#
#   xserver.sh start DIR      a display for the suites: the one in $DISPLAY when
#                             one is given, else Xvfb (1600x1000) on a free
#                             display number with the openbox window manager
#   xserver.sh stop DIR       stops what "start" started
#   xserver.sh run DIR CMD..  runs CMD on that display with QT_QPA_PLATFORM=xcb
#   xserver.sh session WxH CMD..
#                             runs CMD on an X server of its own with a screen
#                             of that size (and openbox), stopped afterwards:
#                             for what a smaller screen changes
#
# DIR keeps the display's name and the processes' ids. Should CTest be killed
# before "stop", a watchdog stops the server once CTest is gone.
set -euo pipefail

cmd=${1:?start, stop, run or session}
dir=${2:?state directory}
shift 2
if [ "$cmd" = session ]; then
    state=$(mktemp -d)
    trap 'rm -rf "$state"' EXIT
fi

# Waits up to 20 s for a condition, polling every tenth of a second.
wait_for() {
    for _ in $(seq 200); do
        if "$@"; then return 0; fi
        sleep 0.1
    done
    return 1
}

stop() {
    for name in watchdog openbox xvfb; do
        if [ -f "$dir/$name.pid" ]; then
            kill "$(cat "$dir/$name.pid")" 2>/dev/null || true
            rm -f "$dir/$name.pid"
        fi
    done
    rm -f "$dir/display"
}

case "$cmd" in
start)
    mkdir -p "$dir"
    stop
    for tool in Xvfb openbox xprop; do
        command -v "$tool" >/dev/null || { echo "$tool is missing: run scripts/deps.sh" >&2; exit 1; }
    done
    if [ -z "${ZR417A_XSCREEN:-}" ] && [ -n "${DISPLAY:-}" ] && xprop -root >/dev/null 2>&1; then
        echo "$DISPLAY" >"$dir/display"
        echo "using the display $DISPLAY"
        exit 0
    fi
    # -displayfd: Xvfb picks a free display number and writes it once it
    # accepts connections; other X servers may be running.
    : >"$dir/displayfd"
    Xvfb -displayfd 3 -screen 0 "${ZR417A_XSCREEN:-1600x1000}x24" -nolisten tcp -noreset \
        3>"$dir/displayfd" </dev/null >"$dir/xvfb.log" 2>&1 &
    echo $! >"$dir/xvfb.pid"
    if ! wait_for grep -q '[0-9]' "$dir/displayfd"; then
        echo "Xvfb did not start:" >&2
        cat "$dir/xvfb.log" >&2
        stop
        exit 1
    fi
    display=":$(tr -dc 0-9 <"$dir/displayfd")"
    DISPLAY=$display openbox --sm-disable </dev/null >"$dir/openbox.log" 2>&1 &
    echo $! >"$dir/openbox.pid"
    # The window manager is in charge once it announces itself on the root window.
    if ! wait_for sh -c "DISPLAY=$display xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'"; then
        echo "openbox did not start:" >&2
        cat "$dir/openbox.log" >&2
        stop
        exit 1
    fi
    # CTest runs this script; when CTest is gone, so is the server.
    owner=$PPID
    (
        while kill -0 "$owner" 2>/dev/null; do sleep 2; done
        kill "$(cat "$dir/openbox.pid" 2>/dev/null)" "$(cat "$dir/xvfb.pid" 2>/dev/null)" 2>/dev/null || true
    ) </dev/null >/dev/null 2>&1 &
    echo $! >"$dir/watchdog.pid"
    echo "$display" >"$dir/display"
    echo "Xvfb and openbox on $display"
    ;;
stop)
    stop
    ;;
run)
    if [ ! -s "$dir/display" ]; then
        echo "no X server: run the suite through CTest, or start one with $0 start $dir" >&2
        exit 1
    fi
    DISPLAY=$(cat "$dir/display") QT_QPA_PLATFORM=xcb exec "$@"
    ;;
session)
    ZR417A_XSCREEN=$dir "$0" start "$state" >/dev/null
    status=0
    DISPLAY=$(cat "$state/display") QT_QPA_PLATFORM=xcb "$@" || status=$?
    "$0" stop "$state"
    exit $status
    ;;
*)
    echo "usage: $0 start|stop|run DIR [CMD...] | session WxH CMD..." >&2
    exit 2
    ;;
esac
