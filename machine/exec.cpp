/*
 * Runs a program in the foreground: it merges the environment changes into a copy of the current
 * variables, suspends the backend, spawns the child, waits for it and resumes the backend whether
 * or not the spawn worked.
 */
#include "machine/exec.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "machine/i18n.h"
#include "machine/machine.h"

extern char** environ;

namespace machine {

ExternalResult RunExternalProgram(const std::vector<std::string>& argv,
                                  const std::vector<std::pair<std::string, std::string>>& env) {
  ExternalResult r;
  if (argv.empty()) {
    r.error = D_("no program");
    return r;
  }
  std::vector<std::string> vars;
  for (char** e = environ; *e; ++e) {
    const std::string var = *e;
    const std::string name = var.substr(0, var.find('='));
    bool replaced = false;
    for (const auto& [n, v] : env) replaced = replaced || n == name;
    if (!replaced) vars.push_back(var);
  }
  for (const auto& [n, v] : env)
    if (!v.empty()) vars.push_back(n + "=" + v);
  std::vector<char*> envp, args;
  // These pointers reach into the strings of vars, which must not grow or change from here until
  // the spawn.
  for (std::string& v : vars) envp.push_back(v.data());
  envp.push_back(nullptr);
  std::vector<std::string> argCopy = argv;
  for (std::string& a : argCopy) args.push_back(a.data());
  args.push_back(nullptr);

  Backend& backend = detail::CurrentBackend();
  backend.Suspend();
  pid_t pid = 0;
  // posix_spawn returns the error number itself and does not search PATH for args[0].
  const int err = posix_spawn(&pid, args[0], nullptr, nullptr, args.data(), envp.data());
  if (err != 0) {
    r.error = std::strerror(err);
  } else {
    int status = 0;
    pid_t done;
    do done = waitpid(pid, &status, 0);
    while (done < 0 && errno == EINTR);
    r.started = true;
    // 127 stands for a failed wait; a child ended by signal 9 gives 137.
    r.status = done < 0 ? 127 : WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  backend.Resume();
  return r;
}

}  // namespace machine
