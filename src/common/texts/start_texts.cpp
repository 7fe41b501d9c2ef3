#include "common/texts/start_texts.h"

namespace virdal {

std::string NoDisplayText(const std::string& display) {
  std::string text = "VIRDAL: 画面を表示できません。環境変数 DISPLAY に表示先のディスプレイを設定してください";
  if (!display.empty()) text += "（\"" + display + "\" には接続できません）";
  return text + "。";
}

}  // namespace virdal
