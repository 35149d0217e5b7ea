#!/usr/bin/env bash
# Start-up, memory and idle CPU of the app's window against the minimal Qt Quick window, in one
# run under Xvfb, with the software renderer (default without a GPU) and with llvmpipe.
#   run_shell_bench.sh FLOOR_BINARY APP_BINARY
set -euo pipefail
floor=$1
app=$2
runs=${RUNS:-5}
display=${BENCH_DISPLAY:-:97}

work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT
if ! xdpyinfo -display "$display" >/dev/null 2>&1; then
    Xvfb "$display" -screen 0 1400x900x24 >/dev/null 2>&1 &
    sleep 1
fi
export DISPLAY=$display QT_LOGGING_RULES="olvane.startup.info=true" LC_ALL=C.UTF-8
mkdir -p "$work/runtime" && chmod 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime XDG_DATA_HOME=$work/data OLVANE_CLOUD_DIR=$work/cloud

profile() { # tint name
    export XDG_CONFIG_HOME=$work/config-$1
    mkdir -p "$XDG_CONFIG_HOME/OlvaneApps"
    printf '[General]\nhasSeenOnboarding=true\nbackgroundTintName=%s\n' "$1" \
        >"$XDG_CONFIG_HOME/OlvaneApps/OlvaneApps.conf"
}

# Milliseconds from spawn until the line appears, and the peak RSS (kB) a second later.
time_to() { # line command...
    local line=$1; shift
    local out=$work/out.$$ start now pid
    : >"$out"
    start=$(date +%s%N)
    "$@" >"$out" 2>&1 &
    pid=$!
    until grep -q "$line" "$out"; do
        sleep 0.005
        if ! kill -0 $pid 2>/dev/null; then echo "NA NA"; return; fi
    done
    now=$(date +%s%N)
    sleep 1
    local rss
    rss=$(awk '/VmHWM/ {print $2}' /proc/$pid/status)
    kill $pid; wait $pid 2>/dev/null || true
    echo "$(( (now - start) / 1000000 )) $rss"
}

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

# Percentage of one core used over 10 s, after 4 s to settle.
idle_cpu() { # command...
    "$@" >/dev/null 2>&1 &
    local pid=$! tick
    tick=$(getconf CLK_TCK)
    sleep 4
    local a b
    a=$(awk '{print $14 + $15}' /proc/$pid/stat)
    sleep 10
    b=$(awk '{print $14 + $15}' /proc/$pid/stat)
    kill $pid; wait $pid 2>/dev/null || true
    awk -v d=$((b - a)) -v t="$tick" 'BEGIN {printf "%.1f", d / t / 10 * 100}'
}

measure() { # label backend
    local label=$1
    if [ "$2" = llvmpipe ]; then export QT_QUICK_BACKEND=opengl LIBGL_ALWAYS_SOFTWARE=1
    else export QT_QUICK_BACKEND=software; fi
    profile none
    local f a c fr ar
    f=$(for _ in $(seq "$runs"); do time_to "first frame" "$floor"; done)
    a=$(for _ in $(seq "$runs"); do time_to "first frame" "$app" --demo; done)
    c=$(for _ in $(seq "$runs"); do time_to "catalogue painted" "$app" --demo; done)
    local ff af cf frss crss
    ff=$(echo "$f" | awk '{print $1}' | median)
    af=$(echo "$a" | awk '{print $1}' | median)
    cf=$(echo "$c" | awk '{print $1}' | median)
    frss=$(echo "$f" | awk '{print $2}' | median)
    crss=$(echo "$c" | awk '{print $2}' | median)
    local idle_off idle_on
    idle_off=$(idle_cpu "$app" --demo)
    profile purple
    idle_on=$(idle_cpu "$app" --demo)
    printf '%-9s | %9s ms | %9s ms (%s×) | %9s ms (%s×) | %6s MB | %6s MB (%s×) | %5s %% | %5s %%\n' \
        "$label" "$ff" "$af" "$(awk -v a="$af" -v b="$ff" 'BEGIN{printf "%.2f", a/b}')" \
        "$cf" "$(awk -v a="$cf" -v b="$ff" 'BEGIN{printf "%.2f", a/b}')" \
        "$((frss / 1024))" "$((crss / 1024))" "$(awk -v a="$crss" -v b="$frss" 'BEGIN{printf "%.2f", a/b}')" \
        "$idle_off" "$idle_on"
}

echo "renderer  | floor 1st frame | app 1st frame (÷floor)  | catalogue painted (÷floor) | floor RSS | app RSS (÷floor)    | idle bg off | idle bg on"
echo "          | target          | ≤ 1.3×                  | ≤ 2×                       |           | ≤ 1.6×              | ≤ 0.5 %     | ≤ 5 %"
measure software software
measure llvmpipe llvmpipe
