#pragma once
// Ads: the two enumerations of the advertising layer.

namespace Zavik {

struct Ads {
  /// The outcome of a rewarded ad (the game offers none).
  enum class RewardedAdResult : int { Success = 0, Canceled = 1, NotLoaded = 2, Error = 3 };
  /// The showing state of an ad; no operation of the game sets or reads it.
  enum class ShowingAdState : int {
    NotShowing = 0,
    Showing = 1,
    Closed = 2,
    Rewared = 3,
    Error = 4
  };
};

} // namespace Zavik
