#pragma once

#include "engine/reactive/Disposable.h"

namespace Zavik::Common {

/// The handle returned wherever no subscription was made; disposing it does nothing.
class EmptyDisposable final : public engine::IDisposable {
public:
  /// The one shared instance, created at first use.
  static const engine::DisposablePtr& Singleton();
  void Dispose() override {}
};

} // namespace Zavik::Common
