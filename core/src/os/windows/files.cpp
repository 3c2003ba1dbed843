#include "vantorel/core/files.h"

#include <io.h>

#include <algorithm>
#include <array>

#include "os/system.h"
#include "os/windows/win32.h"

namespace vantorel {
namespace {

/// Grants everything to the process's user and inherits nothing from the folder, which may be a shared one.
class OwnerOnly {
 public:
  OwnerOnly() = default;
  OwnerOnly(const OwnerOnly&) = delete;
  OwnerOnly& operator=(const OwnerOnly&) = delete;

  /// Null on failure.
  SECURITY_ATTRIBUTES* attributes() {
    auto* const list = reinterpret_cast<ACL*>(list_.data());
    const bool made = read_user() && ::InitializeAcl(list, list_.size(), ACL_REVISION) &&
                      ::AddAccessAllowedAce(list, ACL_REVISION, FILE_ALL_ACCESS, user_.token.User.Sid) &&
                      ::InitializeSecurityDescriptor(&descriptor_, SECURITY_DESCRIPTOR_REVISION) &&
                      ::SetSecurityDescriptorDacl(&descriptor_, TRUE, list, FALSE) &&
                      ::SetSecurityDescriptorControl(&descriptor_, SE_DACL_PROTECTED, SE_DACL_PROTECTED);
    return made ? &attributes_ : nullptr;
  }

 private:
  bool read_user() {
    HANDLE opened = nullptr;
    if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &opened)) return false;
    const os::Handle token(opened);
    DWORD size = 0;
    return ::GetTokenInformation(token.get(), TokenUser, &user_, sizeof user_, &size);
  }

  struct {
    TOKEN_USER token;
    std::array<BYTE, SECURITY_MAX_SID_SIZE> room_for_id;
  } user_{};
  alignas(DWORD) std::array<BYTE, sizeof(ACL) + sizeof(ACCESS_ALLOWED_ACE) + SECURITY_MAX_SID_SIZE> list_{};
  SECURITY_DESCRIPTOR descriptor_{};
  SECURITY_ATTRIBUTES attributes_{sizeof attributes_, &descriptor_, FALSE};
};

Error write_all(HANDLE file, std::string_view bytes) {
  constexpr std::size_t largest_write = std::size_t{1} << 24;
  while (!bytes.empty()) {
    const auto count = static_cast<DWORD>(std::min(bytes.size(), largest_write));
    DWORD written = 0;
    if (!::WriteFile(file, bytes.data(), count, &written, nullptr)) return os::last_system_error();
    bytes.remove_prefix(written);
  }
  return ::FlushFileBuffers(file) ? Error() : os::last_system_error();
}

}  // namespace

// Windows takes either separator.
std::string to_system_path(std::string path) { return path; }

std::filesystem::path to_filesystem_path(const std::string& path) {
  return std::filesystem::path(os::widen(path)).make_preferred();
}

bool os::has_file_access(const std::string& path, FileAccess mode) {
  return ::_waccess(to_filesystem_path(path).c_str(), static_cast<int>(mode)) == 0;
}

Error os::replace_file(const std::string& from, const std::string& to) {
  constexpr DWORD flags = MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH;
  const std::filesystem::path source = to_filesystem_path(from), target = to_filesystem_path(to);
  return ::MoveFileExW(source.c_str(), target.c_str(), flags) ? Error() : last_system_error();
}

Error write_new_private_file(const std::string& path, std::string_view bytes) {
  const std::filesystem::path name = to_filesystem_path(path);
  OwnerOnly owner_only;
  SECURITY_ATTRIBUTES* const security = owner_only.attributes();
  if (security == nullptr) return os::last_system_error();

  // Without the last flag, a link that points at nothing would be followed and its target created.
  const HANDLE opened = ::CreateFileW(name.c_str(), GENERIC_WRITE, 0, security, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (opened == INVALID_HANDLE_VALUE) return os::last_system_error();
  os::Handle file(opened);
  Error error = write_all(file.get(), bytes);
  file.reset();
  if (error) remove_file(path);
  return error;
}

}  // namespace vantorel
