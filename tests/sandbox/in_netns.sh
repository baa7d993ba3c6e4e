#!/usr/bin/env bash
# Runs a command in network, mount and pid namespaces of its own: only loopback exists, the time
# server's name maps to 127.0.0.1 through a private hosts file, the zone is China's, and every
# process left inside dies with the namespace. Usage: in_netns.sh COMMAND [ARGS...]
set -euo pipefail
if [ "${ORVENDAL_IN_NETNS:-}" != 1 ]; then
  exec unshare --net --mount --pid --fork --mount-proc env ORVENDAL_IN_NETNS=1 "$0" "$@"
fi
ip link set lo up
hosts=$(mktemp /tmp/orvendal-hosts.XXXXXX)
printf '127.0.0.1 localhost\n127.0.0.1 ntp.tencent.com\n' > "$hosts"
mount --bind "$hosts" /etc/hosts
rm -f "$hosts"
# The program takes local time to be UTC+8. The zone is set the way a Windows machine has it,
# through the system's zone, which Wine reads; a TZ variable would be read by the C runtime
# inside the program in a format of its own.
mount --bind /usr/share/zoneinfo/Asia/Shanghai /etc/localtime
unset TZ
# faketime names its semaphores by pid, and pids repeat from one namespace to the next: a private
# /dev/shm keeps a stale one from an earlier run from stopping a server here.
mount -t tmpfs -o size=16m,mode=1777 tmpfs /dev/shm
exec "$@"
