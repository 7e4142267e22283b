// Prints the version resource of a Windows program as Windows itself reads
// it, one NAME=VALUE line each: the fixed file and product versions, the
// first translation, then that translation's strings. Exits with 1 when the
// program has no version resource.
// Usage: version_resource PROGRAM.exe
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace {

// The value at `path` in the version data, or null when it is not there.
const void* value(const std::vector<char>& data, const std::wstring& path) {
  void* found = nullptr;
  UINT length = 0;
  if (!VerQueryValueW(data.data(), path.c_str(), &found, &length) || length == 0) return nullptr;
  return found;
}

// Writes NAME=TEXT in UTF-8.
void print(const wchar_t* name, const wchar_t* text) {
  std::wstring line = std::wstring(name) + L"=" + text + L"\n";
  int size = WideCharToMultiByte(CP_UTF8, 0, line.c_str(), -1, nullptr, 0, nullptr, nullptr);
  if (size <= 1) return;
  std::string utf8(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, line.c_str(), -1, utf8.data(), size, nullptr, nullptr);
  std::fputs(utf8.c_str(), stdout);
}

// Writes NAME=MAJOR.MINOR.PATCH.BUILD from the two halves of a fixed version.
void print(const char* name, DWORD high, DWORD low) {
  std::printf("%s=%lu.%lu.%lu.%lu\n", name, high >> 16, high & 0xffff, low >> 16, low & 0xffff);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: version_resource PROGRAM.exe\n");
    return 2;
  }
  DWORD size = GetFileVersionInfoSizeW(argv[1], nullptr);
  std::vector<char> data(size);
  if (size == 0 || !GetFileVersionInfoW(argv[1], 0, size, data.data())) {
    std::fprintf(stderr, "no version resource\n");
    return 1;
  }
  const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value(data, L"\\"));
  if (fixed != nullptr) {
    print("FILEVERSION", fixed->dwFileVersionMS, fixed->dwFileVersionLS);
    print("PRODUCTVERSION", fixed->dwProductVersionMS, fixed->dwProductVersionLS);
  }
  const auto* translation = static_cast<const WORD*>(value(data, L"\\VarFileInfo\\Translation"));
  if (translation == nullptr) return 0;
  wchar_t block[9];
  std::swprintf(block, 9, L"%04x%04x", translation[0], translation[1]);
  print(L"Translation", block);
  for (const wchar_t* name : {L"CompanyName", L"FileDescription", L"FileVersion", L"InternalName",
                              L"LegalCopyright", L"OriginalFilename", L"ProductName",
                              L"ProductVersion"}) {
    const auto* text = static_cast<const wchar_t*>(
        value(data, std::wstring(L"\\StringFileInfo\\") + block + L"\\" + name));
    if (text != nullptr) print(name, text);
  }
  return 0;
}
