#!/bin/sh
# Routes one of our boards with the peer autorouter, pcb-rnd's classic autorouter (Debian's
# package pcb-rnd), in its batch interface, on one core:
#   bench/peer_route.sh BOARD.tvq CORE [--strip]
# The board goes through bench/peer_board (build/bench, or $VQ_BUILD/bench) into the peer's
# format, at our router's trace width, clearance and via; pcb-rnd then reads it, takes its
# processor time before and after "AutoRoute(AllRats)" on the rat lines of every net (from /proc, through its System action),
# saves the routed board and counts the rat lines left. Prints one line:
#   peer connections N left M cpu_s S
# --strip removes every trace of the board first (as for the routed 2,000-component board).
set -eu
[ $# -ge 2 ] || { echo "usage: $0 BOARD.tvq CORE [--strip]" >&2; exit 2; }
board=$1
core=$2
strip=${3:-}
build=${VQ_BUILD:-$(dirname "$0")/../build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

connections=$("$build/bench/peer_board" "$board" "$work/board.pcb" $strip | sed -n 's/^connections \([0-9]*\).*/\1/p')

# The processor seconds of the pcb-rnd process that runs this shell, appended to a file.
cat > "$work/cpu.sh" <<'EOF'
pid=$$
while [ "$pid" -gt 1 ] && [ "$(cat /proc/$pid/comm)" != pcb-rnd ]; do
  pid=$(sed 's/.*) //' /proc/$pid/stat | cut -d' ' -f2)
done
sed 's/.*) //' /proc/$pid/stat | awk -v hz="$(getconf CLK_TCK)" '{ print ($12 + $13) / hz }' >> "$1"
EOF
cat > "$work/route.act" <<EOF
AddRats(AllRats)
System("sh $work/cpu.sh $work/cpu")
AutoRoute(AllRats)
System("sh $work/cpu.sh $work/cpu")
SaveTo(LayoutAs, $work/routed.lht)
AddRats(AllRats)
EOF
taskset -c "$core" pcb-rnd --gui batch "$work/board.pcb" < "$work/route.act" > "$work/log" 2>&1 || true
cpu=$(awk 'NR == 1 { a = $1 } NR == 2 { print $1 - a }' "$work/cpu")
left=$(sed -n 's/.*[^0-9]\([0-9][0-9]*\) rat line.* remaining.*/\1/p' "$work/log" | tail -n 1)
grep -q 'layout is complete' "$work/log" && left=0
echo "peer connections $connections left ${left:-?} cpu_s ${cpu:-?}"
[ -n "${VQ_PEER_LOG:-}" ] && cp "$work/log" "$VQ_PEER_LOG"
[ -n "${VQ_PEER_ROUTED:-}" ] && cp "$work/routed.lht" "$VQ_PEER_ROUTED"
exit 0
