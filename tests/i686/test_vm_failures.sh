#!/usr/bin/env bash
# The i686 suite's VM path fails with its one clear line, never a skip, when the image cannot be
# made (debootstrap fails) and when the VM cannot boot (a broken kernel and image in the cache).
# Takes seconds: nothing is downloaded and no system boots. Prints one line per case.
# Usage: tests/i686/test_vm_failures.sh
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
work=$(mktemp -d /tmp/orvendal-vm-failures.XXXXXX)
trap 'rm -rf "$work"' EXIT
key=$(cat "$root/tests/i686/vm_image.sh" "$root/tests/i686/guest_init.sh" | sha256sum | cut -c1-16)

# A debootstrap that fails, found first on the PATH.
mkdir -p "$work/bin"
printf '#!/bin/sh\necho "E: no mirror today" >&2\nexit 1\n' > "$work/bin/debootstrap"
chmod +x "$work/bin/debootstrap"
# A cached image whose kernel, initrd and file system are noise.
mkdir -p "$work/broken/$key"
for file in vmlinuz initrd.img rootfs.img; do
  head -c 1048576 /dev/urandom > "$work/broken/$key/$file"
done
touch "$work/broken/$key/ready"

failed=0
# expect NAME LINE ENV...: runs the suite with ENV and wants it to fail with LINE.
expect() {
  local name=$1 line=$2 out status
  shift 2
  out=$(env ORVENDAL_I686_VM=1 ORVENDAL_VM_SECONDS=120 "$@" \
        timeout 300 bash "$root/tests/i686/run_i686.sh" 2>&1)
  status=$?
  if [ "$status" -ne 0 ] && grep -qxF "$line" <<<"$out"; then
    echo "ok   $name"
  else
    echo "FAIL $name: exit code $status, output:"
    tail -n 15 <<<"$out"
    failed=1
  fi
}

expect "an image that cannot be made" "i686: FAIL: the VM image could not be made (see above)" \
  ORVENDAL_VM_CACHE="$work/empty" PATH="$work/bin:$PATH"
expect "a VM that cannot boot" \
  "i686: FAIL: the VM did not boot to its tests (console in $root/artefacts/i686-vm/console.log)" \
  ORVENDAL_VM_CACHE="$work/broken"
exit "$failed"
