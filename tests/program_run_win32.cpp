// Child-process runner for the end-to-end tests on Windows: CreateProcessW
// with a command line quoted so that CommandLineToArgvW gives the
// arguments back unchanged, the standard streams redirected to files in a
// scratch folder (see program_run.h).
#include <windows.h>

#include <string>

#include "tests/program_run.h"
#include "tests/test_support.h"

namespace test_support {
namespace {

// Two conversion calls: the first, with length -1, returns the size including the terminating
// null, and the second fills the buffer. The resize then drops that null, so "ab" gives n = 3 and
// a result of length 2. Text that cannot be converted gives n <= 0 and an empty string.
std::wstring Wide(const std::string& text) {
  int n = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, nullptr, 0);
  if (n <= 0) return std::wstring();
  std::wstring wide(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, &wide[0], n);
  wide.resize(static_cast<size_t>(n - 1));
  return wide;
}

// One argument as CommandLineToArgvW reads it back: in double quotes,
// backslashes doubled where a quote follows them.
std::wstring Quoted(const std::wstring& arg) {
  std::wstring quoted = L"\"";
  size_t backslashes = 0;
  for (wchar_t c : arg) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    // Backslashes are kept as they are unless a quote follows them. Before a quote they are
    // doubled and one more is added to escape the quote itself, so a\" becomes a\\\" inside the
    // quotes.
    quoted.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
    backslashes = 0;
    quoted += c;
  }
  quoted.append(2 * backslashes, L'\\');
  return quoted + L"\"";
}

// The handle is made inheritable so that CreateProcessW, called with bInheritHandles TRUE, hands
// it to the child. On failure this returns INVALID_HANDLE_VALUE, which the start condition checks.
HANDLE Inheritable(const std::wstring& path, DWORD access, DWORD disposition) {
  SECURITY_ATTRIBUTES inherit = {sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  return CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                     disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

// A CR is put before every LF, so "a\nb" becomes "a\r\nb". An existing "\r\n" gets a second CR.
std::string AsPrinted(const std::string& text) {
  std::string printed;
  for (char c : text) {
    if (c == '\n') printed += '\r';
    printed += c;
  }
  return printed;
}

ProgramResult RunProgram(const std::vector<std::string>& args, const std::string& cwd,
                         int timeoutSeconds) {
  // The capture files live in this scratch folder, which is removed when the function returns, so
  // both captures are read back before that.
  ScratchFolder captures;
  ProgramResult result;
  const std::string outPath = captures.File("stdout");
  const std::string errPath = captures.File("stderr");
  // Standard input comes from the NUL device, so a child that reads it sees end of input at once.
  HANDLE in = Inheritable(L"NUL", GENERIC_READ, OPEN_EXISTING);
  HANDLE out = Inheritable(Wide(outPath), GENERIC_WRITE, CREATE_ALWAYS);
  HANDLE err = Inheritable(Wide(errPath), GENERIC_WRITE, CREATE_ALWAYS);

  std::wstring program = Wide(ProgramPath());
  std::wstring commandLine = Quoted(program);
  for (const std::string& arg : WithTestThreads(args)) commandLine += L" " + Quoted(Wide(arg));
  std::wstring folder = Wide(cwd);

  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = in;
  startup.hStdOutput = out;
  startup.hStdError = err;
  PROCESS_INFORMATION process = {};
  // Because of the short-circuit, CreateProcessW is called only when all three handles opened.
  bool started = in != INVALID_HANDLE_VALUE && out != INVALID_HANDLE_VALUE &&
                 err != INVALID_HANDLE_VALUE &&
                 CreateProcessW(program.c_str(), &commandLine[0], nullptr, nullptr, TRUE, 0,
                                nullptr, folder.c_str(), &startup, &process);
  // The parent's copies are closed whether or not the start succeeded. The child keeps its own
  // inherited copies, so its output still reaches the files.
  for (HANDLE handle : {in, out, err}) {
    if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
  }
  if (!started) return result;

  DWORD code = 0;
  // The timeout is in milliseconds, so 60 seconds waits 60000 ms. On a timeout or a failed wait,
  // the child is killed and waited for, and exitCode keeps its default.
  if (WaitForSingleObject(process.hProcess, static_cast<DWORD>(timeoutSeconds) * 1000) !=
      WAIT_OBJECT_0) {
    TerminateProcess(process.hProcess, 1);
    WaitForSingleObject(process.hProcess, INFINITE);
  } else if (GetExitCodeProcess(process.hProcess, &code)) {
    result.exitCode = static_cast<int>(code);
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  // The files are read only after the child has ended and every handle to them is closed, so they
  // hold all of its output.
  result.out = ReadFile(outPath);
  result.err = ReadFile(errPath);
  return result;
}

}  // namespace test_support
