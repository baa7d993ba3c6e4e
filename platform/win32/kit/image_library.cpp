/*
 * Finds images by name among the module's RCDATA resources and decodes each name once; the map
 * keeps every result, null included, so a returned pointer stays valid while the library lives.
 */
#include "image_library.h"

#include "image_decoding.h"

namespace orv::kit {
namespace {

// RT_RCDATA in its narrow form: the resource names are plain ASCII.
const LPCSTR kRawData = MAKEINTRESOURCEA(10);

}  // namespace

bool ImageLibrary::contains(const char* name) const {
  return FindResourceA(module_, name, kRawData) != nullptr;
}

Gdiplus::Bitmap* ImageLibrary::image(const char* name) {
  if (!name) return nullptr;
  // A name that failed stays null and is never looked up again.
  auto [entry, added] = decoded_.try_emplace(name);
  if (added) {
    HRSRC found = FindResourceA(module_, name, kRawData);
    HGLOBAL loaded = found ? LoadResource(module_, found) : nullptr;
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    if (bytes) {
      entry->second = decodeImage(
          {static_cast<const BYTE*>(bytes), static_cast<size_t>(SizeofResource(module_, found))});
    }
  }
  return entry->second.get();
}

}  // namespace orv::kit
