#!/usr/bin/env bash
# The suite of the shipped i686 Orvendal.exe: its Windows-side tests and end-to-end cases under
# 32-bit Wine. Where this kernel runs 32-bit processes they run here; where it refuses them (or
# with ORVENDAL_I686_VM=1) they run in a VM: Debian 12's amd64 kernel, which runs them, under
# qemu's software emulation, booted from the image tests/i686/vm_image.sh makes once, with no
# network device, the clone lent read-only through 9p and results written back through 9p.
# Results: artefacts/e2e-i686/ (here) or artefacts/i686-vm/ (console, guest log, e2e/).
# A VM that is still running after ORVENDAL_VM_SECONDS (3000) is stopped.
# Usage: tests/i686/run_i686.sh
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=$root/build/windows

for file in Orvendal.exe orvendal_probe.exe orvendal_win_tests.exe orvendal_xp_psapi.dll; do
  if [ ! -f "$build/$file" ]; then
    echo "i686: FAIL: $build/$file is missing: build the windows preset"
    exit 1
  fi
done

if [ "${ORVENDAL_I686_VM:-}" != 1 ] && /usr/lib/wine/wine --version >/dev/null 2>&1; then
  echo "i686: this kernel runs 32-bit processes: the tests run here, without a VM"
  exec bash "$root/tests/i686/run_i686_tests.sh" "$build" "$root/artefacts/e2e-i686"
fi

if [ "${ORVENDAL_I686_VM:-}" = 1 ]; then
  echo "i686: ORVENDAL_I686_VM=1: the tests run in a VM"
else
  echo "i686: this kernel does not run 32-bit processes: the tests run in a VM"
fi
if ! image=$(bash "$root/tests/i686/vm_image.sh"); then
  echo "i686: FAIL: the VM image could not be made (see above)"
  exit 1
fi

out=$root/artefacts/i686-vm
rm -rf "$out"
mkdir -p "$out"
cpus=$(nproc)
[ "$cpus" -le 4 ] || cpus=4
started=$SECONDS
# SMAP in the guest's CPU makes qemu's emulation fault the return to 32-bit user mode that Wine
# relies on, and the guest kernel kills every 32-bit Wine process: smap=off.
timeout --foreground --kill-after=10 "${ORVENDAL_VM_SECONDS:-3000}" \
  qemu-system-x86_64 -accel tcg,thread=multi -cpu max,smap=off -m 4096 -smp "$cpus" \
  -nic none -no-reboot -nographic -device virtio-rng-pci \
  -kernel "$image/vmlinuz" -initrd "$image/initrd.img" \
  -append "root=/dev/vda rw console=ttyS0 init=/sbin/orvendal-init panic=5 quiet" \
  -drive "file=$image/rootfs.img,format=raw,if=virtio,snapshot=on" \
  -virtfs "local,path=$root,mount_tag=repo,security_model=none,readonly=on" \
  -virtfs "local,path=$out,mount_tag=out,security_model=none" \
  </dev/null 2>&1 | tee "$out/console.log"
qemu_status=${PIPESTATUS[0]}
echo "i686: the VM ran $((SECONDS - started)) s (qemu exit code $qemu_status)"

if [ ! -f "$out/guest.log" ]; then
  echo "i686: FAIL: the VM did not boot to its tests (console in $out/console.log)"
  exit 1
fi
if [ ! -f "$out/status" ]; then
  echo "i686: FAIL: the VM stopped before its tests ended (console in $out/console.log)"
  exit 1
fi
exit "$(cat "$out/status")"
