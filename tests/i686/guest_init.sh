#!/bin/bash
# The VM's first process: mounts what a system needs, takes the clone (read-only) and the folder
# for results from the host through 9p, runs tests/i686/in_guest.sh from the clone, keeps its
# output and exit code in the results folder and powers the VM off.
set -u
mountpoint -q /proc || mount -t proc proc /proc
mountpoint -q /sys || mount -t sysfs sysfs /sys
mountpoint -q /dev || mount -t devtmpfs devtmpfs /dev
mkdir -p /dev/pts /dev/shm
mount -t devpts devpts /dev/pts
for dir in /tmp /run /dev/shm; do mount -t tmpfs -o mode=1777 tmpfs "$dir"; done
ip link set lo up
modprobe 9p
modprobe 9pnet_virtio
mkdir -p /repo /out
options=trans=virtio,version=9p2000.L,msize=1048576
mount -t 9p -o "$options,ro" repo /repo
mount -t 9p -o "$options" out /out
set -o pipefail
bash /repo/tests/i686/in_guest.sh 2>&1 | tee /out/guest.log
echo $? > /out/status
sync
echo o > /proc/sysrq-trigger
sleep 60
