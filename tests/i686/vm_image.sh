#!/usr/bin/env bash
# Makes, once, the Debian 12 image in which the i686 suite runs where this kernel refuses 32-bit
# processes: Debian's amd64 kernel (which runs them) with 32-bit Wine and the tools the tests
# use, all from Debian's packages. The image is cached outside the clone, under a key made from
# this recipe and the VM's first process, so a changed recipe makes a new one.
# Prints the folder that holds rootfs.img, vmlinuz and initrd.img; progress goes to stderr.
# Usage: tests/i686/vm_image.sh
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
cache=${ORVENDAL_VM_CACHE:-/var/cache/orvendal-vm}
key=$(cat "$here/vm_image.sh" "$here/guest_init.sh" | sha256sum | cut -c1-16)
image=$cache/$key
mkdir -p "$cache"
# Two runs at once make it once.
exec 9>"$cache/lock"
flock 9
if [ -f "$image/ready" ]; then
  echo "$image"
  exit 0
fi

packages=(
  linux-image-amd64 initramfs-tools kmod util-linux iproute2 procps tzdata locales
  wine wine32:i386 wine64 xvfb xdotool x11-apps x11-utils imagemagick fonts-wqy-microhei
  chrony faketime python3 liblnk-utils
)
# The mirror this machine's apt uses for bookworm.
mirror=$(apt-get indextargets --format '$(RELEASE) $(REPO_URI)' |
         awk '$1 == "bookworm" { print $2; exit }')
[ -n "$mirror" ] || { echo "vm image: no bookworm mirror in the apt sources" >&2; exit 1; }

work=$(mktemp -d "$cache/build.XXXXXX")
trap 'rm -rf "$work"' EXIT
tree=$work/tree
started=$SECONDS
echo "vm image: making $image from $mirror (a few minutes, once)" >&2

# Everything mounted while the tree is made lives in a private mount namespace and ends with it.
# An empty tmpfs over binfmt_misc keeps any package script from registering a handler with this
# machine's kernel; policy-rc.d keeps every package from starting a daemon.
unshare --mount --propagation private bash -euo pipefail -c '
  tree=$1 mirror=$2
  shift 2
  debootstrap --arch=amd64 --variant=minbase bookworm "$tree" "$mirror"
  mount -t proc proc "$tree/proc"
  mount -t tmpfs tmpfs "$tree/proc/sys/fs/binfmt_misc"
  mount --rbind /sys "$tree/sys"
  mount --rbind /dev "$tree/dev"
  printf "#!/bin/sh\nexit 101\n" > "$tree/usr/sbin/policy-rc.d"
  chmod +x "$tree/usr/sbin/policy-rc.d"
  export DEBIAN_FRONTEND=noninteractive LC_ALL=C.UTF-8
  chroot "$tree" dpkg --add-architecture i386
  chroot "$tree" apt-get update -qq
  chroot "$tree" apt-get install -y -qq --no-install-recommends "$@"
  chroot "$tree" apt-get clean
' vm_image "$tree" "$mirror" "${packages[@]}" >"$work/log" 2>&1 || {
  tail -n 30 "$work/log" >&2
  echo "vm image: debootstrap or apt failed (last lines above)" >&2
  exit 1
}

printf '127.0.0.1 localhost\n' > "$tree/etc/hosts"
install -m 755 "$here/guest_init.sh" "$tree/sbin/orvendal-init"
cp "$(ls "$tree"/boot/vmlinuz-* | tail -1)" "$work/vmlinuz"
cp "$(ls "$tree"/boot/initrd.img-* | tail -1)" "$work/initrd.img"
# Room for what the guest writes beside the installed tree.
size_mb=$(( $(du -sm "$tree" | cut -f1) + 1536 ))
mkfs.ext4 -q -F -L orvendal -d "$tree" "$work/rootfs.img" "${size_mb}M" >&2
rm -rf "$tree"

# Images of older recipes are of no further use.
find "$cache" -mindepth 1 -maxdepth 1 -type d ! -name "build.*" -exec rm -rf {} +
mv "$work" "$image"
trap - EXIT
touch "$image/ready"
echo "vm image: made in $((SECONDS - started)) s, $(du -sh "$image/rootfs.img" | cut -f1)" >&2
echo "$image"
