#include <SDL.h>
#include <windows.h>

#include <algorithm>
#include <string>

#include "display/video/child_probe.h"
#include "display/video/device_answer.h"
#include "display/video/renderer_probe.h"
#include "process/standard_output.h"

namespace zz {
namespace {

// How long one wait for the child lasts at most, so that the clock's deadline is looked at.
constexpr DWORD kWaitSliceMs = 10;

std::wstring ProgramPath() {
  std::wstring path(MAX_PATH, L'\0');
  while (true) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return L"";
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

std::wstring QuestionCommandLine(const std::wstring& program) {
  const std::string argument(kDeviceQuestionArgument);
  return L"\"" + program + L"\" " + std::wstring(argument.begin(), argument.end());
}

// The child ends with the program, however the program ends: a job that is closed with its last
// handle, the program's, ends what is in it. Where the child cannot be put in a job it runs
// without one, and ends by itself once it has told.
HANDLE JobEndingWithTheProgram() {
  HANDLE job = CreateJobObjectW(nullptr, nullptr);
  if (job == nullptr) return nullptr;
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
  limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
  SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits);
  return job;
}

}  // namespace

ChildProbe::ChildProbe(const std::optional<std::string>& driver) {
  if (!driver) return;
  const std::wstring program = ProgramPath();
  SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE reading = nullptr;
  HANDLE writing = nullptr;
  if (program.empty() || !CreatePipe(&reading, &writing, &inherited, 0)) return;
  SetHandleInformation(reading, HANDLE_FLAG_INHERIT, 0);
  HANDLE nothing = CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                               &inherited, OPEN_EXISTING, 0, nullptr);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = nothing;
  startup.hStdOutput = writing;
  startup.hStdError = nothing;
  std::wstring command = QuestionCommandLine(program);
  PROCESS_INFORMATION child{};
  // No console of its own (none is made for it) and none shared: it speaks only into the pipe.
  const bool started =
      CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, TRUE,
                     DETACHED_PROCESS | CREATE_SUSPENDED, nullptr, nullptr, &startup, &child);
  CloseHandle(writing);  // the child's alone now: its end is the end of the answer
  if (nothing != INVALID_HANDLE_VALUE) CloseHandle(nothing);
  if (!started) {
    CloseHandle(reading);
    return;
  }
  job_ = JobEndingWithTheProgram();
  if (job_ != nullptr) AssignProcessToJobObject(job_, child.hProcess);
  ResumeThread(child.hThread);
  CloseHandle(child.hThread);
  process_ = child.hProcess;
  reading_ = reading;
}

ChildProbe::~ChildProbe() {
  if (reading_ != nullptr) CloseHandle(reading_);
  if (process_ != nullptr) {
    TerminateProcess(process_, 0);
    CloseHandle(process_);
  }
  if (job_ != nullptr) CloseHandle(job_);
}

bool ChildProbe::Started() const {
  return reading_ != nullptr;
}

bool ChildProbe::ReadMore(const Deadline& deadline) {
  while (true) {
    DWORD available = 0;
    if (!PeekNamedPipe(reading_, nullptr, 0, nullptr, &available, nullptr)) {
      childEnded_ = true;  // the pipe is broken: the child has ended, without a whole line more
      return false;
    }
    if (available > 0) {
      char bytes[512];
      DWORD got = 0;
      if (!ReadFile(reading_, bytes, std::min<DWORD>(available, sizeof bytes), &got, nullptr) || got == 0) {
        childEnded_ = true;
        return false;
      }
      unread_.append(bytes, got);
      return true;
    }
    const int32_t left = deadline.left();
    if (left == 0) return false;
    // Wakes when the child ends, or after a slice: an anonymous pipe has nothing to wait on.
    WaitForSingleObject(process_, std::min<DWORD>(static_cast<DWORD>(left), kWaitSliceMs));
  }
}

// Windows is asked through its own interfaces, with no need of SDL's video.
int AnswerDeviceQuestion() {
  SDL_SetMainReady();
  KeepOffTheDesktop();
  const std::optional<std::string> driver = DriverToAskAbout(ReportBeforeVideo());
  const std::optional<AcceleratedDevice> device =
      driver ? AskAcceleratedDevice(*driver) : std::optional<AcceleratedDevice>();
  return WriteStandardOutput(DeviceAnswer(device)) ? 0 : 1;
}

}  // namespace zz
