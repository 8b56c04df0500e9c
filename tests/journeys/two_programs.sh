#!/usr/bin/env bash
# Two real game programs against a real server, over HTTPS and UDP on loopback: both log in through
# their login forms, one invites the other, and the invitation is accepted with the mouse. The
# server then counts both in one lobby, and the host's start takes both into one game. The buttons are where the game's tour finds them, so a new
# layout moves the clicks with it. Usage: two_programs.sh BIN_DIR (with tharn, tharn-server and
# tharn-tour); with SHOT=FILE set, a failure leaves a picture of the screen there (where ImageMagick
# is installed).
set -uo pipefail

bin=$1
for tool in Xvfb xdotool curl sha256sum; do
  command -v "$tool" >/dev/null || { echo "skipped: no $tool"; exit 77; }
done

scratch=$(mktemp -d)
pids=()
finish() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$scratch"
}
trap finish EXIT
fail() {
  echo "FAILED: $*" >&2
  [ -n "${SHOT:-}" ] && command -v import >/dev/null && import -window root "$SHOT"
  for log in "$scratch"/*.log; do echo "--- $log" >&2; tail -20 "$log" >&2; done
  exit 1
}
# Runs the command until it succeeds, for at most that many seconds.
within() {
  local seconds=$1
  shift
  for ((tenth = 0; tenth < seconds * 10; ++tenth)); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

# Where the game puts its buttons on a window of 640x720, as its tour finds them: stop, picture,
# the button's text. Prints "X Y".
spot() {
  "$bin/tharn-tour" --out "$scratch/tour" --size 640x720 --filter "$1" --where "$3" 2>/dev/null |
    awk -v picture="/$1-$2.png" '
      /^[^ ]/ { here = substr($0, length($0) - length(picture) + 1) == picture; next }
      here && $1 == "at" { print $2, $3; exit }'
}
read -r login_x login_y < <(spot account welcome Login)
[ -n "${login_y:-}" ] || fail "the tour finds no Login on the account screen"
read -r accept_x accept_y < <(spot friends invited Accept)
[ -n "${accept_y:-}" ] || fail "the tour finds no Accept on the invitation"
read -r start_x start_y < <(spot menu_frame room Start)
[ -n "${start_y:-}" ] || fail "the tour finds no Start in a room of two"

# The server, on a free port
"$bin/tharn-server" --data "$scratch/world" --port 0 >"$scratch/server.log" 2>&1 &
pids+=($!)
within 20 grep -q "listening on" "$scratch/server.log" || fail "the server did not start"
address=$(grep -o "https://[^ ]*" "$scratch/server.log" | head -1)
port=${address##*:}
port=${port%/}
api="${address}API/2.1.1"
digest=$(printf '%s' 'correct horse' | sha256sum | cut -d' ' -f1)

post() {  # endpoint, then form fields
  local endpoint=$1
  shift
  local fields=()
  for field in "$@"; do fields+=(--data-urlencode "$field"); done
  curl -s --cacert "$scratch/world/server.crt" "${fields[@]}" "$api/$endpoint.php"
}
account() {  # name; prints its id
  [ "$(post login_create_user "username=$1" "password=$digest" skin=Diana)" = "User created successfully." ] ||
    fail "no account $1"
  post login "username=$1" "password=$digest" | grep -o '"id":[0-9]*' | head -1 | cut -d: -f2
}
host=$(account Hosta)
guest=$(account Guesta)
watcher=$(account Watcha)
as() {  # account id, endpoint, fields
  local id=$1 endpoint=$2
  shift 2
  post "$endpoint" "user_id=$id" "password=$digest" "$@"
}
[ "$(as "$host" friends_add name=Guesta)" = "Friend added." ] || fail "no friendship"
# A third account, which never plays, asks the server about the other two.
for name in Hosta Guesta; do
  [ "$(as "$watcher" friends_add "name=$name")" = "Friend added." ] || fail "no friendship"
done

# A virtual display of two windows side by side
exec 3>"$scratch/display"
Xvfb -displayfd 3 -screen 0 1280x720x24 >"$scratch/xvfb.log" 2>&1 &
pids+=($!)
within 10 test -s "$scratch/display" || fail "no display"
export DISPLAY=":$(head -1 "$scratch/display")"

declare -A window
windows() { xdotool search --onlyvisible --name Tharn 2>/dev/null | sort; }
# The window that the program opens, as none other is opening.
new_window() { comm -13 <(printf '%s\n' "$1") <(windows) | head -1 | grep .; }
left=0
for name in Hosta Guesta; do
  before=$(windows)
  "$bin/tharn" --server "https://127.0.0.1:$port" --ca "$scratch/world/server.crt" \
    --profile "$scratch/$name" --size 640x720 >"$scratch/$name.log" 2>&1 &
  pids+=($!)
  within 30 new_window "$before" >/dev/null || fail "no window for $name"
  window[$name]=$(new_window "$before")
  xdotool windowmove --sync "${window[$name]}" "$left" 0
  left=$((left + 640))
done

click() {  # name, x, y
  xdotool windowraise "${window[$1]}" windowfocus --sync "${window[$1]}" mousemove --window "${window[$1]}" "$2" "$3" click 1
}
# Those online and at the menu, as the server knows.
idle() { [ "$(as "$watcher" available_players)" -ge "$1" ] 2>/dev/null; }
type_login() {  # name
  click "$1" "$login_x" "$login_y"
  sleep 0.3
  xdotool type --delay 10 "$1"
  xdotool key Return
  xdotool type --delay 10 "correct horse"
  xdotool key Return
}
# The account screen may still be loading, so a try that finds no form is repeated.
log_in() {  # name, the number of players then online
  for ((attempt = 0; attempt < 10; ++attempt)); do
    type_login "$1"
    within 3 idle "$2" && return 0
  done
  fail "$1 did not log in"
}
log_in Hosta 1
log_in Guesta 2

invite() { [ "$(as "$host" invites_send "friend_id=$guest")" = "Invitation sent." ]; }
within 30 invite || fail "no invitation"
together() { as "$host" ladder_get_lobby_info | grep -q Guesta; }
for ((attempt = 0; attempt < 30; ++attempt)); do
  click Guesta "$accept_x" "$accept_y"  # once the invitation has come
  within 1 together && break
done
together || fail "the two programs are not in one room"
echo "Both programs share a room"

# The host's game takes in the guest's unit only once it has come over UDP from the guest.
click Hosta "$start_x" "$start_y"
playing() { [ "$(as "$watcher" spectate_game "friend_id=$1")" -gt 0 ] 2>/dev/null; }
within 60 playing "$host" || fail "the host's game did not start"
within 30 playing "$guest" || fail "the guest is not in the host's game"
echo "Both programs play one game"
