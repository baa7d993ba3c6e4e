/*
 * Steps the keyboard focus through the top-level window's tab stops, forwards or backwards.
 */
#include "keyboard_focus.h"

namespace orv::kit {

void tabToNextControl(HWND from) {
  const HWND root = GetAncestor(from, GA_ROOT);
  if (!root) return;
  SendMessageW(root, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
  const bool backwards = GetKeyState(VK_SHIFT) < 0;
  // A null start makes the search begin at one end of the tab order.
  if (HWND next = GetNextDlgTabItem(root, from == root ? nullptr : from, backwards)) SetFocus(next);
}

}  // namespace orv::kit
