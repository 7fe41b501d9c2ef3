/*
 * Composes the Japanese start-up diagnostics and returns them as strings, leaving the output to
 * the caller. Each begins with the program's name, and those that take a value quote it exactly as
 * passed.
 */
#include "common/texts/start_texts.h"

namespace virdal {

std::string NoDisplayText(const std::string& display) {
  std::string text = "VIRDAL: 画面を表示できません。環境変数 DISPLAY に表示先のディスプレイを設定してください";
  // The closing full stop is added last, so both forms end alike: ":0" adds a bracketed note that
  // ":0" cannot be connected to, and an empty display adds nothing.
  if (!display.empty()) text += "（\"" + display + "\" には接続できません）";
  return text + "。";
}

std::string NoPlatformText(const std::string& platforms) {
  return "VIRDAL: 画面を表示できません。プラットフォーム \"" + platforms +
         "\" は使えません。引数 -platform か環境変数 QT_QPA_PLATFORM を確かめてください。";
}

std::string NoWaylandPluginText(const std::string& display) {
  return "VIRDAL: 画面を表示できません。Wayland のディスプレイ \"" + display +
         "\" に表示するための Qt の Wayland プラグインがありません。パッケージ qt6-wayland をインストールしてください。";
}

std::string WaylandSilentText(const std::string& display) {
  return "VIRDAL: 画面を表示できません。Wayland のディスプレイ \"" + display +
         "\" が応答しません。デスクトップが動作しているか、環境変数 WAYLAND_DISPLAY を確かめてください。";
}

std::string SessionManagerSilentText() {
  return "VIRDAL: 環境変数 SESSION_MANAGER のセッションマネージャーが応答しないため、セッションに加わらずに起動します。";
}

}  // namespace virdal
