#include "gui/end/compositor_watch.h"

#include <QLoggingCategory>
#include <QString>
#include <QThread>
#include <atomic>
#include <condition_variable>
#include <mutex>

#include "gui/platform/on_the_desktop.h"

namespace virdal {

namespace compositor_watch {

// Qt's warnings just before it ends the process on a broken connection to the compositor.
bool TellsConnectionBroken(QtMsgType type, const QString& message) {
  return type == QtWarningMsg &&
         (message == QLatin1String("The Wayland connection broke. Did the Wayland compositor die?") ||
          message.startsWith(QLatin1String("The Wayland connection experienced a fatal error: ")));
}

// The category Qt's Wayland platform warns in.
bool IsDefaultCategory(const char* category) { return category && qstrcmp(category, "default") == 0; }

CompositorWatch* watching = nullptr;
QtMessageHandler handler_before = nullptr;
QLoggingCategory::CategoryFilter filter_before = nullptr;
// Whether the user's logging rules (QT_LOGGING_RULES, qtlogging.ini) leave the default category's
// warnings on; the watch keeps them on whatever the rules say, and drops those the user turned off.
std::atomic<bool> default_warnings_wanted{true};
// Guards `released` and `told`, which threads held wait on.
std::mutex mutex;
std::condition_variable changed;
bool released = true;
// The program said the loss in its own words.
bool told = false;

// Applies the rules first, then keeps the default category's warnings on. Called for each category
// as it is made and whenever the rules change, on whatever thread.
void KeepDefaultWarnings(QLoggingCategory* category) {
  if (filter_before) filter_before(category);
  if (!IsDefaultCategory(category->categoryName())) return;
  default_warnings_wanted = category->isWarningEnabled();
  category->setEnabled(QtWarningMsg, true);
}

}  // namespace compositor_watch

// Qt's message handler while the watch stands; it runs on whatever thread warns.
struct CompositorWatchHandler {
  static void Hear(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    namespace self = compositor_watch;
    if (self::TellsConnectionBroken(type, message)) {
      std::unique_lock lock(self::mutex);
      if (!self::released) {
        if (QThread::currentThread() == self::watching->program_thread_) {
          lock.unlock();
          self::watching->Heard();
          return;
        }
        self::changed.wait(lock, [] { return self::released; });
      }
      if (self::told || !self::default_warnings_wanted) return;
    } else if (type == QtWarningMsg && self::IsDefaultCategory(context.category) && !self::default_warnings_wanted) {
      return;
    }
    self::handler_before(type, context, message);
  }
};

CompositorWatch::CompositorWatch() {
  namespace self = compositor_watch;
  if (self::watching || !OnWayland()) return;
  program_thread_ = QThread::currentThread();
  self::watching = this;
  {
    const std::lock_guard lock(self::mutex);
    self::released = false;
    self::told = false;
  }
  self::handler_before = qInstallMessageHandler(&CompositorWatchHandler::Hear);
  self::filter_before = QLoggingCategory::installFilter(&self::KeepDefaultWarnings);
}

CompositorWatch::~CompositorWatch() {
  namespace self = compositor_watch;
  if (self::watching != this) return;
  Release();
  QLoggingCategory::installFilter(self::filter_before);
  qInstallMessageHandler(self::handler_before);
  self::watching = nullptr;
}

void CompositorWatch::Release() {
  namespace self = compositor_watch;
  {
    const std::lock_guard lock(self::mutex);
    self::released = true;
  }
  self::changed.notify_all();
}

// The program's thread: once OnLost has run, a thread held goes on to end the process as well.
void CompositorWatch::Heard() {
  namespace self = compositor_watch;
  if (OnLost) OnLost();
  {
    const std::lock_guard lock(self::mutex);
    self::told = static_cast<bool>(OnLost);
  }
  Release();
}

}  // namespace virdal
