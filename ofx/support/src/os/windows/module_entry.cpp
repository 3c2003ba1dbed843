#include <windows.h>

extern "C" BOOL WINAPI DllMainCRTStartup(HANDLE module, DWORD reason, void* process_is_exiting);

// Windows calls this in place of the C runtime's entry point, which runs the static destructors.
//
// When a process exits with the module loaded, all its other threads have already been ended wherever they
// stood: a driver's workers, and perhaps a render that holds one of our locks. A destructor could wait for
// them for ever, and the system takes everything back in any case, so none runs.
extern "C" BOOL WINAPI vantorel_module_entry(HANDLE module, DWORD reason, void* process_is_exiting) {
  if (reason == DLL_PROCESS_DETACH && process_is_exiting != nullptr) return TRUE;
  return DllMainCRTStartup(module, reason, process_is_exiting);
}
