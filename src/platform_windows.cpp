#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <new>
#include <string>
#include <thread>
#include <utility>

#include "console.hpp"
#include "platform.hpp"

namespace {

// Windows' own text for an error, in the user's language.
std::string testoErrore(DWORD error) {
  char* text = nullptr;
  DWORD size = FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                  FORMAT_MESSAGE_IGNORE_INSERTS,
                              nullptr, error, 0, reinterpret_cast<char*>(&text), 0, nullptr);
  std::string message = size > 0 ? std::string(text, size) : "errore " + std::to_string(error);
  LocalFree(text);
  while (!message.empty() && std::strchr("\r\n ", message.back()) != nullptr) message.pop_back();
  return message;
}

// Reports a failed read or write of the console and ends the program; what
// is still buffered cannot be trusted to the stream that failed.
[[noreturn]] void fallisci(const char* what, long long error) {
  std::string message =
      std::string("cramer: ") + what + ": " + testoErrore(static_cast<DWORD>(error)) + "\r\n";
  DWORD written;
  WriteFile(GetStdHandle(STD_ERROR_HANDLE), message.data(), static_cast<DWORD>(message.size()),
            &written, nullptr);
  std::_Exit(1);
}

bool eConsole(HANDLE handle) {
  DWORD mode;
  return GetConsoleMode(handle, &mode) != 0;
}

// A console window: UTF-16 through the console API, so the glyphs show right
// whatever its code page, which is left as the user had it.
void scriviCaratteri(HANDLE handle, const std::wstring& text) {
  const wchar_t* rest = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    DWORD done = 0;
    if (!WriteConsoleW(handle, rest, static_cast<DWORD>(std::min<std::size_t>(left, 1 << 14)),
                       &done, nullptr)) {
      fallisci("impossibile scrivere sullo standard output", GetLastError());
    }
    rest += done;
    left -= done;
  }
}

void scriviConsole(HANDLE handle, const char* bytes, std::size_t size) {
  std::wstring text;
  text.reserve(size + size / 8);
  for (std::size_t i = 0; i < size; ++i) {
    if (bytes[i] == '\n') text += L'\r';
    text += static_cast<wchar_t>(carattere(static_cast<unsigned char>(bytes[i])));
  }
  scriviCaratteri(handle, text);
}

// A file or a pipe: the code page 850 bytes, each line ended by CR LF as a
// console program's text mode writes it.
void scriviFile(HANDLE handle, const char* bytes, std::size_t size) {
  std::string text;
  text.reserve(size + size / 8);
  for (std::size_t i = 0; i < size; ++i) {
    if (bytes[i] == '\n') text += '\r';
    text += bytes[i];
  }
  const char* rest = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    DWORD done = 0;
    if (!WriteFile(handle, rest, static_cast<DWORD>(std::min<std::size_t>(left, 1 << 30)), &done,
                   nullptr)) {
      fallisci("impossibile scrivere sullo standard output", GetLastError());
    }
    rest += done;
    left -= done;
  }
}

// Gives the console's input back as it was, however the pause ends.
class ModoConsole {
 public:
  explicit ModoConsole(HANDLE input) : input_(input) {
    ok_ = GetConsoleMode(input_, &saved_) != 0;
  }
  ~ModoConsole() {
    if (ok_) SetConsoleMode(input_, saved_);
  }
  ModoConsole(const ModoConsole&) = delete;
  ModoConsole& operator=(const ModoConsole&) = delete;

  // Key presses one at a time, not echoed, not waiting for Enter.
  void tastoSingolo() {
    if (ok_) SetConsoleMode(input_, saved_ & ~static_cast<DWORD>(ENABLE_LINE_INPUT |
                                                                 ENABLE_ECHO_INPUT));
  }

 private:
  HANDLE input_;
  DWORD saved_ = 0;
  bool ok_ = false;
};

bool soloModificatore(WORD key) {
  return key == VK_SHIFT || key == VK_CONTROL || key == VK_MENU || key == VK_CAPITAL ||
         key == VK_LWIN || key == VK_RWIN;
}

// What the command interpreter's PAUSE does, without starting one.
void attendiTasto(HANDLE input) {
  std::cout << "Premere un tasto per continuare . . . " << std::flush;
  {
    ModoConsole mode(input);
    mode.tastoSingolo();
    INPUT_RECORD record;
    DWORD count = 0;
    while (ReadConsoleInputW(input, &record, 1, &count)) {
      if (count == 1 && record.EventType == KEY_EVENT && record.Event.KeyEvent.bKeyDown &&
          !soloModificatore(record.Event.KeyEvent.wVirtualKeyCode)) {
        break;
      }
    }
  }
  std::cout << '\n' << std::flush;
}

}  // namespace

std::size_t memoriaDisponibile() {
  MEMORYSTATUSEX status{};
  status.dwLength = sizeof status;
  if (!GlobalMemoryStatusEx(&status)) return SIZE_MAX;
  return static_cast<std::size_t>(std::min<DWORDLONG>(status.ullAvailPhys, SIZE_MAX));
}

std::unique_ptr<double[]> allocaReali(std::size_t count) {
  if (count > SIZE_MAX / sizeof(double)) return nullptr;
  std::size_t bytes = count * sizeof(double);
  if (bytes > spazioPer(bytes)) return nullptr;
  return std::unique_ptr<double[]>(new (std::nothrow) double[count]);
}

bool suTerminale() {
  return eConsole(GetStdHandle(STD_INPUT_HANDLE)) && eConsole(GetStdHandle(STD_OUTPUT_HANDLE));
}

void pausa() {
  // In a pipe nobody is there to press a key.
  if (suTerminale()) attendiTasto(GetStdHandle(STD_INPUT_HANDLE));
}

unsigned processori() { return std::max(1u, std::thread::hardware_concurrency()); }

bool erroreSuTerminale() { return eConsole(GetStdHandle(STD_ERROR_HANDLE)); }

namespace {

long long leggi(HANDLE in, char* buffer, std::size_t size) {
  DWORD got = 0;
  auto want = static_cast<DWORD>(std::min<std::size_t>(size, 1 << 30));
  if (ReadFile(in, buffer, want, &got, nullptr)) return got;
  DWORD error = GetLastError();
  // A pipe whose writer has gone has simply ended.
  if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF) return 0;
  return -static_cast<long long>(error);
}

}  // namespace

bool ambienteUtf8() {
  return localeUtf8(std::getenv("LC_ALL"), std::getenv("LC_CTYPE"), std::getenv("LANG"));
}

void scriviUtf8(std::string_view text) {
  HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  if (!eConsole(out)) return scriviFile(out, text.data(), text.size());
  std::wstring wide;
  if (!text.empty()) {
    int size = static_cast<int>(text.size());
    int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
    std::wstring converted(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), size, converted.data(), length);
    for (wchar_t c : converted) {
      if (c == L'\n') wide += L'\r';
      wide += c;
    }
  }
  scriviCaratteri(out, wide);
}

bool eUscitaStandard(const char* path) {
  // Windows has no inode: a file is its volume and its index there.
  BY_HANDLE_FILE_INFORMATION out, file;
  HANDLE standard = GetStdHandle(STD_OUTPUT_HANDLE);
  // A console shows both, NUL takes both: only a file loses one.
  if (GetFileType(standard) != FILE_TYPE_DISK) return false;
  if (!GetFileInformationByHandle(standard, &out)) return false;
  HANDLE handle = CreateFileA(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  bool read = GetFileInformationByHandle(handle, &file) != 0;
  CloseHandle(handle);
  return read && out.dwVolumeSerialNumber == file.dwVolumeSerialNumber &&
         out.nFileIndexHigh == file.nFileIndexHigh && out.nFileIndexLow == file.nFileIndexLow;
}

Console::Console(Destinazione copia, bool utf8) {
  HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
  HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  bool window = eConsole(out);
  // A file on disk never waits for a prompt; a console or a pipe may.
  bool input_waits = GetFileType(in) != FILE_TYPE_DISK;
  streams_ = std::make_unique<FlussiConsole>(
      [out, window, utf8](const char* bytes, std::size_t size) {
        if (window) return scriviConsole(out, bytes, size);
        if (!utf8) return scriviFile(out, bytes, size);
        std::string text;
        appendUtf8(bytes, size, text);
        scriviFile(out, text.data(), text.size());
      },
      window, [in](char* buffer, std::size_t size) { return leggi(in, buffer, size); },
      input_waits, fallisci, std::move(copia));
}

Console::~Console() = default;
