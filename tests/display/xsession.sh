# Shared by the real-display tests: a private Xvfb, the program on it, and
# pixel reading from screenshots. Source it; it cleans up on exit.

set -eu

start_display() {
    for n in $(seq 90 140); do
        [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || { display=":$n"; break; }
    done
    Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    export DISPLAY="$display" QT_QPA_PLATFORM=xcb
    XDG_RUNTIME_DIR=$(mktemp -d)
    export XDG_RUNTIME_DIR
    for _ in $(seq 50); do
        xdpyinfo >/dev/null 2>&1 && return 0
        xdotool getmouselocation >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    echo "Xvfb did not start" >&2
    return 1
}

cleanup() {
    [ -n "${app_pid:-}" ] && kill "$app_pid" 2>/dev/null || true
    [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT

# start_program BINARY: starts it and sets $window, $client_x, $client_y.
start_program() {
    "$1" &
    app_pid=$!
    window=$(xdotool search --sync --onlyvisible --name 'электрической оси' | head -1)
    sleep 0.5
    eval "$(xdotool getwindowgeometry --shell "$window")"
    # The client area (389 pixels high) lies below the menu bar.
    client_x=$X
    client_y=$((Y + HEIGHT - 389))
}

shot() { import -window root "$1"; }

# pixel FILE X Y: the colour there, as r,g,b.
pixel() {
    convert "$1" -format '%[fx:int(255*p{'"$2"','"$3"'}.r)],%[fx:int(255*p{'"$2"','"$3"'}.g)],%[fx:int(255*p{'"$2"','"$3"'}.b)]' info:
}

failures=0
# expect_pixel FILE X Y R,G,B WHAT: checks a pixel of the client area.
expect_pixel() {
    got=$(pixel "$1" $((client_x + $2)) $((client_y + $3)))
    if [ "$got" = "$4" ]; then
        echo "ok   $5: ($2, $3) is $got"
    else
        echo "FAIL $5: ($2, $3) is $got, expected $4"
        failures=$((failures + 1))
    fi
}

twips() { echo $(($1 / 15)); }
