#pragma once
// ReviewService: the local in-app review service, shaped like the platform's.
// A review manager requests a review flow and launches it; both are pending
// operations that the service completes on its own thread. A launched flow
// shows our own modal rating dialog (five stars and "Not now"); its answer
// completes the launch. The mode picks what a store would do:
//   ok      the request succeeds and the launch shows the dialog
//   refuse  the request fails (no store on the device)
//   quota   the launch completes and nothing is shown (the store's quota)

#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include <utility>

#include "engine/services/ServiceThread.h"

namespace engine {

enum class ReviewMode { Ok, Refuse, Quota };

struct ReviewServiceOptions {
  ReviewMode mode = ReviewMode::Ok;
  int latencyMs = 200;     ///< how long each operation takes in the service
  bool fixedClock = false; ///< latency counts on the main loop's fixed clock
};

/// What a granted request carries to the launch.
struct ReviewInfo {
  std::string token;
};

/// A pending operation of the service. Completed on the service's thread; read from any.
class ReviewOperation {
public:
  bool IsDone() const;
  /// 0: no error.
  int Error() const;
  /// The review information of a granted request.
  std::optional<ReviewInfo> Info() const;
  void Complete(int error, std::optional<ReviewInfo> info = std::nullopt);

private:
  mutable std::mutex mutex_;
  bool done_ = false;
  int error_ = 0;
  std::optional<ReviewInfo> info_;
};

class ReviewService;
class FrameLoop;

/// The client of the service; each review run makes a new one.
class ReviewManager {
public:
  explicit ReviewManager(std::shared_ptr<ReviewService> service) : service_(std::move(service)) {}
  /// Asks for a review flow.
  std::shared_ptr<ReviewOperation> RequestReviewFlow();
  /// Launches the flow the request granted.
  std::shared_ptr<ReviewOperation> LaunchReviewFlow(const ReviewInfo& info);

private:
  std::shared_ptr<ReviewService> service_;
};

class ReviewService : public std::enable_shared_from_this<ReviewService> {
public:
  /// Error code of a refused request.
  static constexpr int kErrorNoStore = -1;

  static std::shared_ptr<ReviewService> Create(ReviewServiceOptions options);
  /// The service of this process (none until Install; the process reset clears it).
  static std::shared_ptr<ReviewService> Current();
  static void Install(std::shared_ptr<ReviewService> service);
  /// Hooks the current service's pump into the ServicePump phase of `loop` (the runtime's
  /// set-up calls it; a test calls it for a loop of its own).
  static void InstallPump(FrameLoop& loop);

  /// Managers made so far (each review run makes its own).
  int ManagersCreated() const;
  std::shared_ptr<ReviewManager> CreateManager();

  /// True while the rating dialog is up (the screen layer draws it; the player answers).
  bool DialogShowing() const;
  /// The player's answer: 1..5 stars, or 0 for "Not now" (logged; call on the main thread). Ends
  /// the launch; false without a dialog.
  bool Answer(int stars);
  /// The last answer given (-1: none yet).
  int LastAnswer() const;
  /// Fixed clock: called once a frame by the main loop with its fixed-step time.
  void Pump(double seconds);
  const ReviewServiceOptions& options() const { return options_; }

private:
  friend class ReviewManager;
  explicit ReviewService(ReviewServiceOptions options);
  std::shared_ptr<ReviewOperation> Request();
  std::shared_ptr<ReviewOperation> Launch(const ReviewInfo& info);

  ReviewServiceOptions options_;
  mutable std::mutex mutex_;
  int managers_ = 0;
  int lastAnswer_ = -1;
  std::shared_ptr<ReviewOperation> dialog_; // the launch the dialog answers
  ServiceThread thread_;                    // last: stops first
};

} // namespace engine
