#!/usr/bin/env bash
# Fails when a source includes a header from a layer that it must not depend on.
set -u
cd "$(dirname "$0")/../src" || exit 1

status=0
# allow PATTERN FOLDER...: the folders may include only project headers that match the pattern.
allow() {
  local pattern=$1
  shift
  if grep -rnsP "#include \"(?!($pattern)[/\"])" "$@" | grep .; then
    echo "error: $* may only include from: ${pattern//|/, }" >&2
    status=1
  fi
}

allow 'base' base
allow 'base|engine' engine
allow 'base|rooms/protocol' rooms/protocol
allow 'base|rooms/protocol|rooms/service' rooms/service
allow 'base|engine|rooms/protocol|rooms/client' rooms/client
allow 'base|game/data|game/skills/rules|game/localisation/text_keys.h' game/data game/skills/rules
allow 'base|engine|rooms/protocol|rooms/client|game' game
allow 'base|engine|rooms/protocol|rooms/client|game|scenes' scenes
allow 'base|rooms/protocol|rooms/service|game/data|game/skills/rules|server' server
exit $status
