#!/usr/bin/env bash
# Runs a command in network, mount and pid namespaces of its own: only loopback exists, the time
# server's name maps to 127.0.0.1 through a private hosts file, and every process left inside
# dies with the namespace. Usage: in_netns.sh COMMAND [ARGS...]
set -euo pipefail
if [ "${ORVENDAL_IN_NETNS:-}" != 1 ]; then
  exec unshare --net --mount --pid --fork --mount-proc env ORVENDAL_IN_NETNS=1 "$0" "$@"
fi
ip link set lo up
hosts=$(mktemp /tmp/orvendal-hosts.XXXXXX)
printf '127.0.0.1 localhost\n127.0.0.1 ntp.tencent.com\n' > "$hosts"
mount --bind "$hosts" /etc/hosts
# faketime names its semaphores by pid, and pids repeat from one namespace to the next: a private
# /dev/shm keeps a stale one from an earlier run from stopping a server here.
mount -t tmpfs -o mode=1777 tmpfs /dev/shm
exec "$@"
