#!/usr/bin/env bash
# End-to-end figures of the app against the minimal Qt Quick window of bench/floor, measured in one
# run on a private Xvfb server, with Qt Quick's software renderer and with Mesa's llvmpipe:
# start-up, memory, idle CPU and scrolling a category of generated apps. Prints one table.
#   bench/e2e/run.sh BUILD_DIR          (an optimised build: RelWithDebInfo or Release)
# RUNS (default 5) start-ups per figure, medians; SCROLL_APPS (default 2000) generated apps.
set -euo pipefail
build=$(cd "${1:?usage: run.sh BUILD_DIR}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
floor=$build/bench/bench_floor
app=$build/olvane-apps
gen=$build/bench/bench_portfolio_gen
runs=${RUNS:-5}
scroll_apps=${SCROLL_APPS:-2000}
for tool in Xvfb xdotool xdpyinfo; do
    command -v $tool >/dev/null || { echo "run.sh: $tool is missing (scripts/setup)" >&2; exit 1; }
done
for binary in "$floor" "$app" "$gen"; do
    [ -x "$binary" ] || { echo "run.sh: $binary is not built" >&2; exit 1; }
done

work=$(mktemp -d)
cleanup() {
    kill $(jobs -p) 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# Servers of our own, on the first free display numbers: one for every figure, and a large one
# for the idle CPU of a large window.
xserver() { # WxH file; sets server
    local fd
    exec {fd}>"$2"
    Xvfb -displayfd $fd -screen 0 "$1x24" -nolisten tcp >/dev/null 2>&1 &
    for _ in $(seq 100); do [ -s "$2" ] && break; sleep 0.05; done
    server=:$(head -1 "$2")
}
xserver 1400x900 "$work/display"
export DISPLAY=$server
xserver 2600x1500 "$work/large-display"
large_display=$server
xdpyinfo >/dev/null
DISPLAY=$large_display xdpyinfo >/dev/null

export LC_ALL=C.UTF-8 QT_LOGGING_RULES="olvane.startup.info=true" QT_MESSAGE_PATTERN="%{message}"
mkdir -p "$work/runtime" && chmod 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime XDG_DATA_HOME=$work/data OLVANE_CLOUD_DIR=$work/cloud
export XDG_CACHE_HOME=$work/cache-none
unset OLVANE_PORTFOLIO_URL OLVANE_DEMO_DIR

# A profile that has seen the first-run sheet, with the given background tint.
profile() { # tint
    export XDG_CONFIG_HOME=$work/config-$1
    mkdir -p "$XDG_CONFIG_HOME/OlvaneApps"
    printf '[General]\nhasSeenOnboarding=true\nbackgroundTintName=%s\n' "$1" \
        >"$XDG_CONFIG_HOME/OlvaneApps/OlvaneApps.conf"
}

now_ms() { date +%s%3N; }

# Runs the command with an empty cache folder: a first start, nothing kept from an earlier one.
cold() { (export XDG_CACHE_HOME=$(mktemp -d -p "$work"); "$@"); }
# Where the demo listens while its port is free; nothing listens there between runs.
demo_site=http://127.0.0.1:28417

# Waits until the log holds the line; its time (epoch ms, printed by the process) or "NA".
wait_line() { # log line pid [seconds]
    local log=$1 line=$2 pid=$3 deadline=$((SECONDS + ${4:-60}))
    until grep -q "^$line [0-9]" "$log"; do
        if ! kill -0 "$pid" 2>/dev/null || [ $SECONDS -gt $deadline ]; then echo NA; return; fi
        sleep 0.01
    done
    grep -m1 "^$line [0-9]" "$log" | awk '{print $NF}'
}

stop() { kill "$1" 2>/dev/null || true; wait "$1" 2>/dev/null || true; }

# One start: milliseconds from spawn to the line, and the peak RSS (kB) a second later.
start_to() { # line command...
    local line=$1 log=$work/start.log start at pid rss
    shift
    start=$(now_ms)
    : >"$log" # made before the process starts, for the first look at it
    "$@" >"$log" 2>&1 &
    pid=$!
    at=$(wait_line "$log" "$line" $pid)
    if [ "$at" = NA ]; then stop $pid; echo "NA NA"; return; fi
    sleep 1
    rss=$(awk '/VmHWM/ {print $2}' /proc/$pid/status)
    stop $pid
    echo "$((at - start)) $rss"
}

median() { sort -n | awk '$1 != "NA" {a[++n] = $1} END {print n ? a[int((n + 1) / 2)] : "NA"}'; }

# Share of one core over 10 s on the home page, once the catalogue is painted and 3 s went by;
# with SIZE=WxH, the window is first given that size.
idle_cpu() { # command...
    local log=$work/idle.log pid a b tick window
    [ -n "${SIZE:-}" ] && export DISPLAY=$large_display
    : >"$log" # made before the process starts, for the first look at it
    "$@" >"$log" 2>&1 &
    pid=$!
    tick=$(getconf CLK_TCK)
    [ "$(wait_line "$log" "catalogue painted" $pid)" = NA ] && { stop $pid; echo NA; return; }
    if [ -n "${SIZE:-}" ]; then
        window=$(xdotool search --sync --pid $pid --onlyvisible | head -1)
        xdotool windowmove "$window" 0 0 windowsize "$window" "${SIZE%x*}" "${SIZE#*x}"
    fi
    sleep 3
    a=$(awk '{print $14 + $15}' /proc/$pid/stat)
    sleep 10
    b=$(awk '{print $14 + $15}' /proc/$pid/stat)
    stop $pid
    awk -v d=$((b - a)) -v t="$tick" 'BEGIN {printf "%.1f", d / t / 10 * 100}'
}

# The generated portfolio: the demo's feeds and pictures, with SCROLL_APPS web apps.
portfolio=$work/portfolio
cp -r "$here/../../demo" "$portfolio"
"$gen" "$scroll_apps" "$portfolio/apps/apps.json"

# The same with 100 000 short apps, for the category page of a very large catalogue.
big=$work/big
cp -r "$here/../../demo" "$big"
"$gen" 100000 "$big/apps/apps.json" short

# Starts the app on a portfolio folder, waits for its catalogue, then opens the web category and
# waits until it stopped drawing: no frame for a second (entrance animations over), at most 90 s.
# Sets pid, key (ms of the key press) and quiet (ms of the last frame); false when it never loaded.
open_category() { # portfolio log
    local log=$2
    profile none
    : >"$log"
    XDG_CACHE_HOME=$(mktemp -d -p "$work") OLVANE_DEMO_DIR=$1 \
        QT_LOGGING_RULES="olvane.startup.info=true;olvane.frames.info=true" \
        "$app" --demo >"$log" 2>&1 &
    pid=$!
    if [ "$(wait_line "$log" "catalogue painted" $pid 180)" = NA ]; then
        stop $pid; return 1
    fi
    sleep 1
    xdotool mousemove 760 450
    key=$(now_ms)
    xdotool key ctrl+3
    for _ in $(seq 900); do
        sleep 0.1
        quiet=$(grep '^frame ' "$log" | tail -1 | awk '{print $2}')
        [ -n "$quiet" ] && [ "$quiet" -gt "$key" ] && [ $(($(now_ms) - quiet)) -gt 1000 ] && break
    done
}

# Opens the web category of the 100 000 apps and leaves it again. Prints: key → first frame of
# the page, key → settled (ms), peak RSS with the page (kB), RSS back on the home page (kB).
big_category() {
    local log=$work/big.log pid key quiet first peak after
    open_category "$big" "$log" || { echo "NA NA NA NA"; return; }
    first=$(grep '^frame ' "$log" | awk -v k="$key" '$2 > k {print $2; exit}')
    peak=$(awk '/VmHWM/ {print $2}' /proc/$pid/status)
    xdotool key ctrl+1
    sleep 2
    after=$(awk '/VmRSS/ {print $2}' /proc/$pid/status)
    stop $pid
    echo "$((${first:-key} - key)) $((${quiet:-key} - key)) $peak $after"
}

# Opens the web category of the generated portfolio, waits until it stopped drawing, then turns
# the wheel for 4 s (25 notches a second) and reads the frames drawn meanwhile and 0.5 s after.
# Prints: worst gap (ms), share of frames within one 60 Hz period (17 ms), frames per second, the
# time from the key press to the category's last entrance frame (ms), and the share within 25 ms.
scroll() {
    local log=$work/scroll.log pid key quiet t0 t1
    open_category "$portfolio" "$log" || { echo "NA NA NA NA"; return; }
    t0=$(now_ms)
    xdotool click --repeat 100 --delay 40 5
    t1=$(($(now_ms) + 500))
    sleep 1
    stop $pid
    grep '^frame ' "$log" | awk -v t0="$t0" -v t1="$t1" -v key="$key" -v quiet="$quiet" '
        $2 > key && $2 <= t0 { last = $2 }
        $2 > t0 && $2 <= t1 {
            if (prev) {
                gap = $2 - prev; if (gap > worst) worst = gap; n++
                if (gap <= 17) ok++
                if (gap <= 25) ok25++
            }
            if (!first) first = $2
            prev = $2; frames++
        }
        END {
            if (n == 0) { print "NA NA NA", (last ? last - key : "NA"), "NA"; exit }
            printf "%d %.0f %.0f %s %.0f\n", worst, 100 * ok / n, (frames - 1) * 1000 / (prev - first),
                (last ? last - key : "NA"), 100 * ok25 / n
        }'
}

# Figures per renderer, in this order: floor first frame, app first frame, catalogue painted
# (ms), floor RSS, app RSS (kB), idle CPU background off and on (%), the scroll figures, then
# the 100 000-app category figures.
measure() { # renderer
    echo "run.sh: measuring with $1…" >&2
    if [ "$1" = llvmpipe ]; then
        export QT_QUICK_BACKEND=rhi QSG_RHI_BACKEND=opengl LIBGL_ALWAYS_SOFTWARE=1
    else
        export QT_QUICK_BACKEND=software
        unset LIBGL_ALWAYS_SOFTWARE QSG_RHI_BACKEND
    fi
    profile none
    local f a c w o n
    f=$(for _ in $(seq "$runs"); do start_to "first frame" "$floor"; done)
    a=$(for _ in $(seq "$runs"); do cold start_to "first frame" "$app" --demo; done)
    c=$(for _ in $(seq "$runs"); do cold start_to "catalogue painted" "$app" --demo; done)
    # Warm: the catalogue kept by a first start, the demo's feeds unchanged (304s).
    export XDG_CACHE_HOME=$work/cache-warm-$1
    start_to "catalogue painted" "$app" --demo >/dev/null
    w=$(for _ in $(seq "$runs"); do start_to "catalogue painted" "$app" --demo; done)
    # Offline: the demo's address with nothing listening, with that cache and without one.
    o=$(for _ in $(seq "$runs"); do start_to "catalogue painted" "$app" --portfolio-url "$demo_site"; done)
    n=$(for _ in $(seq "$runs"); do cold start_to "catalogue painted" "$app" --portfolio-url "$demo_site"; done)
    export XDG_CACHE_HOME=$work/cache-none
    local worst within fps settled within25
    read -r worst within fps settled within25 <<<"$(scroll)"
    echo "$(echo "$f" | awk '{print $1}' | median) $(echo "$a" | awk '{print $1}' | median)" \
        "$(echo "$c" | awk '{print $1}' | median) $(echo "$f" | awk '{print $2}' | median)" \
        "$(echo "$c" | awk '{print $2}' | median) $(cold idle_cpu "$app" --demo)" \
        "$(profile purple; cold idle_cpu "$app" --demo) $worst $within $fps $settled" \
        "$(big_category)" \
        "$(echo "$w" | awk '{print $1}' | median) $(echo "$o" | awk '{print $1}' | median)" \
        "$(echo "$n" | awk '{print $1}' | median) $within25" \
        "$(profile purple; SIZE=2560x1440 cold idle_cpu "$app" --demo)"
}

load_before=$(cut -d' ' -f1-3 /proc/loadavg)
read -r -a sw <<<"$(measure software)"
read -r -a gl <<<"$(measure llvmpipe)"
load_after=$(cut -d' ' -f1-3 /proc/loadavg)

ratio() { awk -v a="$1" -v b="$2" 'BEGIN {if (a == "NA" || b == "NA" || b == 0) print "NA"; else printf "%.2f", a / b}'; }
verdict() { # value limit
    awk -v v="$1" -v l="$2" 'BEGIN {print (v == "NA") ? "?" : (v + 0 <= l + 0) ? "ok" : "MISSED"}'
}
mb() { [ "$1" = NA ] && echo NA || echo $(($1 / 1024)); }
row() { # label target software-cell llvmpipe-cell
    printf '%-38s | %-8s | %-26s | %-26s\n' "$@"
}
startrow() { # label target index limit
    local label=$1 target=$2 i=$3 limit=$4 s g
    s=$(ratio "${sw[$i]}" "${sw[0]}")
    g=$(ratio "${gl[$i]}" "${gl[0]}")
    row "$label" "$target" "${sw[$i]}/${sw[0]} ms = ${s}× $(verdict "$s" "$limit")" \
        "${gl[$i]}/${gl[0]} ms = ${g}× $(verdict "$g" "$limit")"
}
cpu() { echo "${1} % $(verdict "$1" 3)"; }
share() { # within fps
    echo "$1 % at $2 fps $(awk -v v="$1" 'BEGIN {print (v == "NA") ? "?" : (v >= 90) ? "ok" : "MISSED"}')"
}

echo "OlvaneApps end to end — medians of $runs starts; ratios against bench/floor in the same run"
echo "load average before: $load_before, after: $load_after ($(nproc) cores)"
row "measure" "target" "software renderer" "llvmpipe (Mesa GL)"
startrow "start → first frame (app/floor)" "≤ 1.3×" 1 1.3
startrow "start → demo catalogue painted" "≤ 2×" 2 2
s=$(ratio "${sw[4]}" "${sw[3]}")
g=$(ratio "${gl[4]}" "${gl[3]}")
row "peak RSS, catalogue shown (app/floor)" "≤ 1.6×" \
    "$(mb "${sw[4]}")/$(mb "${sw[3]}") MB = ${s}× $(verdict "$s" 1.6)" \
    "$(mb "${gl[4]}")/$(mb "${gl[3]}") MB = ${g}× $(verdict "$g" 1.6)"
row "idle CPU 10 s, background off" "≤ 3 %" "$(cpu "${sw[5]}")" "$(cpu "${gl[5]}")"
row "idle CPU 10 s, background on" "≤ 3 %" "$(cpu "${sw[6]}")" "$(cpu "${gl[6]}")"
row "idle CPU, background on, 2560 × 1440" "≤ 3 %" "$(cpu "${sw[19]}")" "$(cpu "${gl[19]}")"
row "scroll $scroll_apps apps: worst frame gap" "≤ 100 ms" \
    "${sw[7]} ms $(verdict "${sw[7]}" 100)" "${gl[7]} ms $(verdict "${gl[7]}" 100)"
row "scroll: frames within 17 ms (60 Hz)" "≥ 90 %" "$(share "${sw[8]}" "${sw[9]}")" \
    "$(share "${gl[8]}" "${gl[9]}")"
row "scroll: frames within 25 ms" "" "${sw[18]} %" "${gl[18]} %"
row "category of $scroll_apps apps: key → settled" "" "${sw[10]} ms" "${gl[10]} ms"
row "100 000 apps: key → page drawn" "≤ 1 s" "${sw[11]} ms $(verdict "${sw[11]}" 1000)" \
    "${gl[11]} ms $(verdict "${gl[11]}" 1000)"
row "100 000 apps: key → settled" "" "${sw[12]} ms" "${gl[12]} ms"
row "100 000 apps: peak RSS on the page" "≤ 400 MB" "$(mb "${sw[13]}") MB $(verdict "$(mb "${sw[13]}")" 400)" \
    "$(mb "${gl[13]}") MB $(verdict "$(mb "${gl[13]}")" 400)"
row "100 000 apps: RSS back home" "" "$(mb "${sw[14]}") MB" "$(mb "${gl[14]}") MB"
warmrow() { # label index
    local s g
    s=$(ratio "${sw[$2]}" "${sw[1]}")
    g=$(ratio "${gl[$2]}" "${gl[1]}")
    row "$1" "≤ 1.2× app" "${sw[$2]}/${sw[1]} ms = ${s}× $(verdict "$s" 1.2)" \
        "${gl[$2]}/${gl[1]} ms = ${g}× $(verdict "$g" 1.2)"
}
warmrow "warm start → catalogue (/app 1st frame)" 15
warmrow "offline, kept catalogue → painted" 16
row "offline, nothing kept → sample painted" "" "${sw[17]} ms" "${gl[17]} ms"
