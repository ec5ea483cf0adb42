#include "remote_list.h"

#include <commctrl.h>

#include "remote_memory.h"

namespace vantor::uidriver {

bool ToggleListCheck(HWND list, int item, std::string& error) {
  // A row's check is its state image: 1 unchecked, 2 checked. LVM_SETITEMSTATE
  // reads its LVITEM in the list's own process, so the LVITEM goes there.
  const UINT state = static_cast<UINT>(
      ::SendMessageW(list, LVM_GETITEMSTATE, static_cast<WPARAM>(item), LVIS_STATEIMAGEMASK));
  LVITEMW value{};
  value.stateMask = LVIS_STATEIMAGEMASK;
  value.state = INDEXTOSTATEIMAGEMASK(((state & LVIS_STATEIMAGEMASK) >> 12) == 2 ? 1 : 2);
  RemoteBlock remote(list, sizeof(value));
  if (!remote.Valid()) {
    error = "no memory in the list's process";
    return false;
  }
  if (!remote.Write(0, &value, sizeof(value)) ||
      ::SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(item),
                     reinterpret_cast<LPARAM>(remote.At())) == 0) {
    error = "the item's state did not change";
    return false;
  }
  return true;
}

}  // namespace vantor::uidriver
