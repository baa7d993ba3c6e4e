#pragma once
#include "gdiplus_api.h"

namespace orv::kit {

// GDI+ is started for as long as this lives; every GDI+ object must be gone before it ends.
class GdiplusSession {
 public:
  GdiplusSession();
  ~GdiplusSession();
  GdiplusSession(const GdiplusSession&) = delete;
  GdiplusSession& operator=(const GdiplusSession&) = delete;
  bool started() const { return token_ != 0; }

 private:
  ULONG_PTR token_ = 0;
};

}  // namespace orv::kit
