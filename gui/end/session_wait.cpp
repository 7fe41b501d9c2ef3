#include "gui/end/session_wait.h"

#include <dirent.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <optional>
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

// What the connections to the session manager lead to, however its address spells them: the
// abstract socket names and the socket files (by their device and inode) of its local addresses,
// the whole host addresses and ports of its TCP ones.
struct Places {
  std::vector<std::string> abstract_names;
  std::vector<std::pair<dev_t, ino_t>> files;
  std::vector<sockaddr_storage> hosts;
};

// One address of the list, "transport/host:place", read as libICE reads it: the place follows the
// last colon; without a transport, a host means TCP.
struct NetworkId {
  std::string transport;
  std::string host;
  std::string place;
};

std::optional<NetworkId> ReadNetworkId(const std::string& id) {
  const std::size_t slash = id.find('/');
  const std::string rest = slash == std::string::npos ? id : id.substr(slash + 1);
  const std::size_t colon = rest.rfind(':');
  if (colon == std::string::npos) return std::nullopt;
  NetworkId read{slash == std::string::npos ? "" : id.substr(0, slash), rest.substr(0, colon), rest.substr(colon + 1)};
  std::transform(read.transport.begin(), read.transport.end(), read.transport.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (read.transport.empty()) read.transport = read.host.empty() ? "local" : "tcp";
  return read;
}

// A local place: the abstract name libICE tries first on its "local" transport, then the socket
// file; a place that does not begin with a slash (or "@", the mark of an abstract name) lies in
// libICE's socket folder.
void AddLocalPlace(const NetworkId& id, Places& places) {
  const bool named = id.place.starts_with('@') || id.place.starts_with('/');
  const std::string path = named ? id.place : kIceSocketFolder + id.place;
  if (id.transport == "local") places.abstract_names.push_back(id.place.starts_with('@') ? id.place.substr(1) : path);
  struct stat file {};
  if (::stat(path.c_str(), &file) == 0 && S_ISSOCK(file.st_mode)) places.files.emplace_back(file.st_dev, file.st_ino);
}

// A TCP place: the host's addresses as libICE resolves them (an empty host is this machine), with
// the port or service.
void AddTcpPlace(const NetworkId& id, Places& places) {
  std::string host = id.host;
  if (host.size() > 2 && host.starts_with('[') && host.ends_with(']')) host = host.substr(1, host.size() - 2);
  if (host.empty()) {
    char name[256] = "";
    ::gethostname(name, sizeof name - 1);
    host = name;
  }
  addrinfo hints{};
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_family = id.transport == "inet" ? AF_INET : id.transport == "inet6" ? AF_INET6 : AF_UNSPEC;
  addrinfo* found = nullptr;
  if (::getaddrinfo(host.c_str(), id.place.c_str(), &hints, &found) != 0) return;
  for (const addrinfo* each = found; each; each = each->ai_next) {
    sockaddr_storage address{};
    std::memcpy(&address, each->ai_addr, std::min<std::size_t>(each->ai_addrlen, sizeof address));
    places.hosts.push_back(address);
  }
  ::freeaddrinfo(found);
}

// The address is a list of network ids, joined by commas.
Places PlacesOf(const std::string& address) {
  Places places;
  for (std::size_t from = 0; from <= address.size();) {
    const std::size_t comma = std::min(address.find(',', from), address.size());
    const std::optional<NetworkId> id = ReadNetworkId(address.substr(from, comma - from));
    from = comma + 1;
    if (!id) continue;
    if (id->transport == "local" || id->transport == "unix")
      AddLocalPlace(*id, places);
    else if (id->transport == "tcp" || id->transport == "inet" || id->transport == "inet6")
      AddTcpPlace(*id, places);
  }
  return places;
}

bool Contains(const auto& list, const auto& value) { return std::find(list.begin(), list.end(), value) != list.end(); }

// A peer on a local socket: an abstract name by its bytes, a socket file by what it is (its name is
// the path its server bound, spelt as the server spelt it).
bool IsLocalPlace(const sockaddr_un& peer, socklen_t length, const Places& places) {
  if (length <= offsetof(sockaddr_un, sun_path)) return false;
  const std::string name(peer.sun_path, std::min<std::size_t>(length, sizeof peer) - offsetof(sockaddr_un, sun_path));
  if (name.starts_with('\0')) return Contains(places.abstract_names, name.substr(1));
  struct stat file {};
  return ::stat(name.c_str(), &file) == 0 && Contains(places.files, std::pair(file.st_dev, file.st_ino));
}

bool IsHost(const sockaddr_storage& peer, const Places& places) {
  return std::any_of(places.hosts.begin(), places.hosts.end(), [&peer](const sockaddr_storage& host) {
    if (host.ss_family != peer.ss_family) return false;
    if (peer.ss_family == AF_INET) {
      const auto& a = reinterpret_cast<const sockaddr_in&>(peer);
      const auto& b = reinterpret_cast<const sockaddr_in&>(host);
      return a.sin_port == b.sin_port && a.sin_addr.s_addr == b.sin_addr.s_addr;
    }
    const auto& a = reinterpret_cast<const sockaddr_in6&>(peer);
    const auto& b = reinterpret_cast<const sockaddr_in6&>(host);
    return a.sin6_port == b.sin6_port && a.sin6_scope_id == b.sin6_scope_id &&
           std::memcmp(&a.sin6_addr, &b.sin6_addr, sizeof a.sin6_addr) == 0;
  });
}

// Whether the socket is connected to one of the places.
bool LeadsTo(int descriptor, const Places& places) {
  sockaddr_storage peer{};
  socklen_t length = sizeof peer;
  if (::getpeername(descriptor, reinterpret_cast<sockaddr*>(&peer), &length) != 0) return false;
  switch (peer.ss_family) {
    case AF_UNIX: return IsLocalPlace(reinterpret_cast<const sockaddr_un&>(peer), length, places);
    case AF_INET:
    case AF_INET6: return IsHost(peer, places);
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
