#pragma once

#include "common/protocol/protocol_profile.h"
#include "common/screen_id.h"
#include "files/definition_profile.h"

namespace virdal {

// Everything that differs between the screens, gathered: routines take what they need from here
// instead of asking which screen they serve.
struct ScreenProfile {
  const ScreenIdentity& identity;
  const ProtocolProfile& protocol;
  const DefinitionProfile& definition;
};

inline ScreenProfile ProfileOf(ScreenId screen) {
  return {IdentityOf(screen), ProtocolProfileOf(screen), DefinitionProfileOf(screen)};
}

}  // namespace virdal
