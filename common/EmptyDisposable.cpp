/*
 * Builds one shared do-nothing handle on the first call and reuses it.
 */
#include "common/EmptyDisposable.h"

namespace Zavik::Common {

const engine::DisposablePtr& EmptyDisposable::Singleton() {
  static const engine::DisposablePtr instance = std::make_shared<EmptyDisposable>();
  return instance;
}

} // namespace Zavik::Common
