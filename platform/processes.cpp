// Child processes over POSIX spawn. QProcess is not used: its object ends the child when it
// goes, while a handle here may be closed with the child still running; and the runner needs
// process groups, the kill signal's number and plain pipe ends.

#include "platform/processes.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <utility>

extern char** environ;

namespace platform {
namespace {

enum class Kind { process, group, input_pipe, output_pipe };

struct Entry {
  Kind kind = Kind::process;
  pid_t pid = -1;  // process: the child; group: the group's id (its leader's pid)
  int fd = -1;     // pipe: our end; process: its pidfd, -1 where the kernel has none
  std::int64_t started_ms = 0;  // process: when it was started (monotonic)
  bool ended = false;
  int exit_code = 0;
  bool exited = false;  // ended by its own exit (not by a signal)
  bool killed = false;  // by child_kill, which gave kill_code
  int kill_code = 0;
  std::string pending;  // output pipe: bytes read past the last line taken
};

std::map<int, Entry>& table() {
  static std::map<int, Entry> entries;
  return entries;
}
// Children whose handle was closed while they ran. They are reaped as they end: by a timer
// that sweeps them while any are left and an event loop runs, and at every call of this
// table. Only their own process ids are waited for: a wait on any child, or a handler of the
// children's end, would take exit codes that child_wait and the callers' own waits expect.
// A watched one (note > 0) has its end told once, within its bound or past it.
struct Orphan {
  pid_t pid = -1;
  int note = 0;
  std::int64_t started_ms = 0;
  std::int64_t bound_ms = 0;
};
std::vector<Orphan>& orphans() {
  static std::vector<Orphan> list;
  return list;
}
std::vector<WatchedEnd>& watched_ends() {
  static std::vector<WatchedEnd> ends;
  return ends;
}
constexpr int kOrphanSweepMs = 200;
QPointer<QTimer>& orphan_timer() {
  static QPointer<QTimer> timer;
  return timer;
}
int g_next_handle = 1;

int add(Entry entry) {
  const int handle = g_next_handle++;
  table().emplace(handle, std::move(entry));
  return handle;
}

Entry* find(int handle, Kind kind) {
  const auto it = table().find(handle);
  return (it == table().end() || it->second.kind != kind) ? nullptr : &it->second;
}

void close_fd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

std::int64_t monotonic_ms() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<std::int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

// The end is timed when it is reaped: at most a sweep's interval after it came.
void sweep_orphans() {
  auto& list = orphans();
  const std::int64_t now = monotonic_ms();
  std::erase_if(list, [now](Orphan& o) {
    int st = 0;
    const pid_t got = ::waitpid(o.pid, &st, WNOHANG);
    const bool gone = got == o.pid || (got < 0 && errno == ECHILD);
    if (o.note == 0) return gone;
    const bool within = now - o.started_ms <= o.bound_ms;
    if (gone || !within) {
      // Only an exit code counts as a failure: a child ended by a signal was ended from outside.
      const bool failed = got == o.pid && within && WIFEXITED(st) && WEXITSTATUS(st) != 0;
      watched_ends().push_back(WatchedEnd{o.note, failed});
      o.note = 0;
    }
    return gone;
  });
  if (list.empty() && !orphan_timer().isNull()) orphan_timer()->stop();
}

// Starts the sweeps' timer while orphans are left (none without an application: the next call
// of the table sweeps then).
void watch_orphans() {
  if (orphans().empty() || QCoreApplication::instance() == nullptr) return;
  QPointer<QTimer>& timer = orphan_timer();
  if (timer.isNull()) {
    timer = new QTimer(QCoreApplication::instance());
    timer->setInterval(kOrphanSweepMs);
    QObject::connect(timer, &QTimer::timeout, [] { sweep_orphans(); });
  }
  if (!timer->isActive()) timer->start();
}

void record_end(Entry& e, int wait_status) {
  e.ended = true;
  e.exited = WIFEXITED(wait_status);
  if (e.exited) {
    e.exit_code = WEXITSTATUS(wait_status);
  } else if (WIFSIGNALED(wait_status)) {
    const int sig = WTERMSIG(wait_status);
    e.exit_code = (e.killed && sig == SIGKILL) ? e.kill_code : 128 + sig;
  }
  close_fd(e.fd);
}

// Reaps the child when it has ended (blocking: waits for it). 0 or the errno.
int reap(Entry& e, bool block) {
  if (e.ended) return 0;
  for (;;) {
    int st = 0;
    const pid_t got = ::waitpid(e.pid, &st, block ? 0 : WNOHANG);
    if (got == e.pid) {
      record_end(e, st);
      return 0;
    }
    if (got == 0) return 0;
    if (errno != EINTR) return errno;
  }
}

// Sleeps until the child may have ended or the time is up: on its pidfd where there is one,
// else in short steps.
void wait_for_change(const Entry& e, int ms) {
  if (ms <= 0) return;
  if (e.fd >= 0) {
    pollfd p{e.fd, POLLIN, 0};
    (void)::poll(&p, 1, ms);
    return;
  }
  const int step = ms < 5 ? ms : 5;
  timespec ts{0, static_cast<long>(step) * 1000000L};
  (void)::nanosleep(&ts, nullptr);
}

int open_pidfd(pid_t pid) {
#ifdef SYS_pidfd_open
  const long fd = ::syscall(SYS_pidfd_open, pid, 0);
  return fd < 0 ? -1 : static_cast<int>(fd);
#else
  (void)pid;
  return -1;
#endif
}

// The spawn's settings: signals back to their defaults and unblocked (this program may
// ignore SIGPIPE), the group, the standard descriptors and nothing else of ours.
struct SpawnSetup {
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attr;

  SpawnSetup(const ChildStart& how, const int (&fds)[2]) {
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attr);
    sigset_t none;
    sigemptyset(&none);
    sigset_t all;
    sigfillset(&all);
    sigdelset(&all, SIGKILL);
    sigdelset(&all, SIGSTOP);
    short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &all);
    if (how.own_group) {
      flags |= POSIX_SPAWN_SETPGROUP;
      posix_spawnattr_setpgroup(&attr, 0);
    }
    posix_spawnattr_setflags(&attr, flags);
    if (how.pipe == ChildPipe::input) {
      posix_spawn_file_actions_adddup2(&actions, fds[0], 0);
    } else {
      posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    }
    if (how.pipe == ChildPipe::output) {
      posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
      posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
    }
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
#endif
  }
  ~SpawnSetup() {
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
  }
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;
};

}  // namespace

StartedChild child_start(const std::vector<std::string>& argv, const ChildStart& how) {
  sweep_orphans();
  StartedChild result;
  if (argv.empty() || argv.front().empty()) {
    result.error = ENOENT;
    return result;
  }
  int fds[2] = {-1, -1};
  if (how.pipe != ChildPipe::none && ::pipe2(fds, O_CLOEXEC) != 0) {
    result.error = errno;
    return result;
  }
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);

  pid_t pid = -1;
  int error = 0;
  {
    const SpawnSetup setup(how, fds);
    error = ::posix_spawnp(&pid, args[0], &setup.actions, &setup.attr, args.data(), environ);
  }
  // Our copies of the child's ends; a failed start closes both.
  const int ours = how.pipe == ChildPipe::input ? 1 : 0;
  if (how.pipe != ChildPipe::none) close_fd(fds[1 - ours]);
  if (error != 0) {
    if (how.pipe != ChildPipe::none) close_fd(fds[ours]);
    result.error = error;
    return result;
  }

  Entry process;
  process.pid = pid;
  process.fd = open_pidfd(pid);
  process.started_ms = monotonic_ms();
  result.process = add(std::move(process));
  if (how.own_group) {
    Entry group;
    group.kind = Kind::group;
    group.pid = pid;
    result.group = add(std::move(group));
  }
  if (how.pipe != ChildPipe::none) {
    Entry end;
    end.kind = how.pipe == ChildPipe::input ? Kind::input_pipe : Kind::output_pipe;
    end.fd = fds[ours];
    result.pipe = add(std::move(end));
  }
  return result;
}

ChildState child_wait(int process, int timeout_ms, int& exit_code, int& error) {
  sweep_orphans();
  error = 0;
  Entry* e = find(process, Kind::process);
  if (e == nullptr) {
    error = EBADF;
    return ChildState::failed;
  }
  const std::int64_t deadline = monotonic_ms() + (timeout_ms > 0 ? timeout_ms : 0);
  for (;;) {
    error = reap(*e, timeout_ms < 0);
    if (error != 0) return ChildState::failed;
    if (e->ended) {
      exit_code = e->exit_code;
      return ChildState::ended;
    }
    const std::int64_t left = deadline - monotonic_ms();
    if (left <= 0) return ChildState::running;
    wait_for_change(*e, static_cast<int>(left));
  }
}

int child_kill(int handle, int exit_code) {
  sweep_orphans();
  if (Entry* e = find(handle, Kind::process)) {
    if (e->ended) return 0;
    if (::kill(e->pid, SIGKILL) != 0 && errno != ESRCH) return errno;
    e->killed = true;
    e->kill_code = exit_code;
    return reap(*e, true);
  }
  const Entry* g = find(handle, Kind::group);
  if (g == nullptr) return EBADF;
  // A group whose members have all gone is no failure: nothing was left to end.
  if (::kill(-g->pid, SIGKILL) != 0 && errno != ESRCH) return errno;
  const pid_t leader = g->pid;
  for (auto& [number, entry] : table()) {
    if (entry.kind != Kind::process || entry.pid != leader || entry.ended) continue;
    entry.killed = true;
    entry.kill_code = exit_code;
    if (const int error = reap(entry, true); error != 0) return error;
  }
  return 0;
}

int handle_close(int handle) { return handle_close_watching(handle, 0, 0); }

int handle_close_watching(int handle, int note, int bound_ms) {
  sweep_orphans();
  const auto it = table().find(handle);
  if (it == table().end()) return EBADF;
  Entry& e = it->second;
  if (e.kind == Kind::process) {
    (void)reap(e, false);
    if (!e.ended) {
      orphans().push_back(Orphan{e.pid, note > 0 ? note : 0, e.started_ms, bound_ms});
    } else if (note > 0) {
      // A child that ended before it was let go (after its last wait said it ran) is told as a
      // watched one is, at once: dropped, its failure would never be told and its watcher would
      // wait for it for ever.
      const bool within = monotonic_ms() - e.started_ms <= bound_ms;
      watched_ends().push_back(WatchedEnd{note, within && e.exited && e.exit_code != 0});
    }
  }
  close_fd(e.fd);
  table().erase(it);
  watch_orphans();
  return 0;
}

std::vector<WatchedEnd> watched_ends_take() {
  sweep_orphans();
  return std::exchange(watched_ends(), {});
}

int pipe_read_line(int pipe, std::size_t limit, std::string& line, bool& cut) {
  line.clear();
  cut = false;
  Entry* e = find(pipe, Kind::output_pipe);
  if (e == nullptr) return EBADF;
  // Only limit + 1 bytes are kept (the one more may be the carriage return of the line end),
  // so an endless line costs no memory.
  std::string kept;
  std::size_t count = 0;
  char last = 0;
  for (;;) {
    std::size_t i = 0;
    for (; i < e->pending.size(); ++i) {
      const char b = e->pending[i];
      if (b == '\n') break;
      if (kept.size() <= limit) kept.push_back(b);
      ++count;
      last = b;
    }
    if (i < e->pending.size()) {
      e->pending.erase(0, i + 1);
      const std::size_t length = count - (count > 0 && last == '\r' ? 1 : 0);
      cut = length > limit;
      line = kept.substr(0, cut ? limit : length);
      return 0;
    }
    e->pending.clear();
    char buffer[4096];
    const ssize_t got = ::read(e->fd, buffer, sizeof buffer);
    if (got == 0) return EPIPE;
    if (got < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    e->pending.assign(buffer, static_cast<std::size_t>(got));
  }
}

int pipe_write(int pipe, std::string_view bytes) {
  const Entry* e = find(pipe, Kind::input_pipe);
  if (e == nullptr) return EBADF;
  // A child that closed its input would raise SIGPIPE and end this program: the signal is
  // blocked meanwhile and one it raised is taken back before the mask returns.
  sigset_t pipe_signal;
  sigemptyset(&pipe_signal);
  sigaddset(&pipe_signal, SIGPIPE);
  sigset_t old;
  pthread_sigmask(SIG_BLOCK, &pipe_signal, &old);
  sigset_t pending;
  sigpending(&pending);
  const bool already_pending = sigismember(&pending, SIGPIPE) == 1;
  int error = 0;
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(e->fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = errno;
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  if (error == EPIPE && !already_pending) {
    const timespec now{0, 0};
    (void)sigtimedwait(&pipe_signal, nullptr, &now);
  }
  pthread_sigmask(SIG_SETMASK, &old, nullptr);
  return error;
}

void child_table_shutdown() {
  for (auto& [number, e] : table()) {
    if (e.kind == Kind::process) {
      (void)reap(e, false);
      if (!e.ended) orphans().push_back(Orphan{e.pid});
    }
    close_fd(e.fd);
  }
  table().clear();
  sweep_orphans();
  watch_orphans();
}

int child_handle_count() { return static_cast<int>(table().size()); }

}  // namespace platform
