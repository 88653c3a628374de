#pragma once
// IUseCase<TInput, TOutput>: one operation on player data. Components hold
// the narrow named interfaces (IAddCoinUseCase, ...) and create the classes
// themselves, each over a new repository object:
//
//   std::shared_ptr<IAddCoinUseCase> addCoin =
//       std::make_shared<AddCoinUseCase>(std::make_shared<CoinRepository>());
//   addCoin->Execute(5);

#include "engine/reactive/Unit.h"

namespace Zavik {

using engine::Unit;

template <class TInput, class TOutput> class IUseCase {
public:
  virtual ~IUseCase() = default;
  /// Makes exactly one repository call with `input` and returns its answer (or Unit).
  virtual TOutput Execute(TInput input) = 0;
};

} // namespace Zavik
