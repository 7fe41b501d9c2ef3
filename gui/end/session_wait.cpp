#include "gui/end/session_wait.h"

#include <arpa/inet.h>
#include <dirent.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <utility>
#include <vector>

namespace virdal {

namespace session_wait {

using Clock = std::chrono::steady_clock;

// How often the connections are cut again until the opening has returned: libICE may not have
// connected yet when the wait is cut.
constexpr int kCutAgainMs = 20;

// Where libICE puts the sockets of local addresses that give no path of their own.
constexpr const char* kIceSocketFolder = "/tmp/.ICE-unix/";

// Where the connections to a session manager lead: the socket names of its local addresses
// (without the mark of an abstract name), the ports of its TCP ones.
struct Places {
  std::vector<std::string> paths;
  std::vector<unsigned> ports;
};

// The address is a list of "transport/host:place", joined by commas.
Places PlacesOf(const std::string& address) {
  Places places;
  for (std::size_t from = 0; from <= address.size();) {
    const std::size_t comma = std::min(address.find(',', from), address.size());
    const std::string id = address.substr(from, comma - from);
    from = comma + 1;
    const std::size_t slash = id.find('/');
    const std::size_t colon = id.find(':', slash == std::string::npos ? 0 : slash);
    if (slash == std::string::npos || colon == std::string::npos) continue;
    const std::string transport = id.substr(0, slash);
    if (transport == "local" || transport == "unix") {
      std::string place = id.substr(colon + 1);
      if (place.starts_with('@')) place.erase(0, 1);
      places.paths.push_back(place.starts_with('/') ? place : kIceSocketFolder + place);
    } else if (transport == "tcp" || transport == "inet" || transport == "inet6") {
      places.ports.push_back(static_cast<unsigned>(std::strtoul(id.c_str() + id.rfind(':') + 1, nullptr, 10)));
    }
  }
  return places;
}

bool Contains(const auto& list, const auto& value) { return std::find(list.begin(), list.end(), value) != list.end(); }

// Whether the socket is connected to one of the places.
bool LeadsTo(int descriptor, const Places& places) {
  sockaddr_storage peer{};
  socklen_t length = sizeof peer;
  if (::getpeername(descriptor, reinterpret_cast<sockaddr*>(&peer), &length) != 0) return false;
  switch (peer.ss_family) {
    case AF_UNIX: {
      const auto& local = reinterpret_cast<const sockaddr_un&>(peer);
      const std::size_t size = std::min<std::size_t>(length, sizeof local) - offsetof(sockaddr_un, sun_path);
      std::string name(local.sun_path, size);
      // An abstract name begins with a NUL byte, a path may end with one.
      if (name.starts_with('\0')) name.erase(0, 1);
      name.resize(std::min(name.size(), name.find('\0')));
      return Contains(places.paths, name);
    }
    case AF_INET: return Contains(places.ports, unsigned{ntohs(reinterpret_cast<const sockaddr_in&>(peer).sin_port)});
    case AF_INET6:
      return Contains(places.ports, unsigned{ntohs(reinterpret_cast<const sockaddr_in6&>(peer).sin6_port)});
    default: return false;
  }
}

// Shuts down every connection of the process to the places: a read waiting on one ends.
void CutConnectionsTo(const Places& places) {
  DIR* folder = ::opendir("/proc/self/fd");
  if (!folder) return;
  const int own = ::dirfd(folder);
  while (const dirent* entry = ::readdir(folder)) {
    char* end = nullptr;
    const long descriptor = std::strtol(entry->d_name, &end, 10);
    if (end == entry->d_name || *end != '\0' || descriptor == own) continue;
    if (LeadsTo(static_cast<int>(descriptor), places)) ::shutdown(static_cast<int>(descriptor), SHUT_RDWR);
  }
  ::closedir(folder);
}

int MillisecondsUntil(Clock::time_point deadline) {
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return static_cast<int>(std::clamp<decltype(left)>(left, 0, 24 * 3600 * 1000));
}

}  // namespace session_wait

using namespace session_wait;

SessionAnswerBound::SessionAnswerBound(const std::string& address, int end_asked, int bound_ms) {
  if (::pipe2(finished_, O_CLOEXEC) != 0) return;
  watch_ = std::thread([this, address, end_asked, bound_ms] { Watch(address, end_asked, bound_ms); });
}

SessionAnswerBound::~SessionAnswerBound() {
  Finish();
  for (int& end : finished_)
    if (end >= 0) ::close(std::exchange(end, -1));
}

WaitCut SessionAnswerBound::Finish() {
  if (watch_.joinable()) {
    const char done = 1;
    while (::write(finished_[1], &done, 1) < 0 && errno == EINTR) {
    }
    watch_.join();
  }
  return cut_;
}

void SessionAnswerBound::Watch(const std::string& address, int end_asked, int bound_ms) {
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(bound_ms);
  pollfd watched[] = {{finished_[0], POLLIN, 0}, {end_asked, POLLIN, 0}};
  nfds_t count = end_asked >= 0 ? 2 : 1;
  while (cut_ == WaitCut::kNotCut) {
    const int ready = ::poll(watched, count, MillisecondsUntil(deadline));
    if (ready < 0) continue;
    if (watched[0].revents != 0) return;
    if (count > 1 && (watched[1].revents & POLLIN) != 0)
      cut_ = WaitCut::kEndAsked;
    else if (Clock::now() >= deadline)
      cut_ = WaitCut::kNoAnswer;
    // A descriptor that can no longer tell of a signal is watched no more.
    else if (count > 1 && watched[1].revents != 0)
      count = 1;
  }
  const Places places = PlacesOf(address);
  do {
    CutConnectionsTo(places);
  } while (::poll(watched, 1, kCutAgainMs) <= 0 || watched[0].revents == 0);
}

}  // namespace virdal
