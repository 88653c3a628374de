#pragma once
// BrokerMessage<TMessage, P...>: the base of every message class. The
// concrete class names itself as TMessage and gets one shared instance,
// reused for every publication, plus shortcuts to publish and receive it on
// the global broker or on a scene object's broker.
//
// Declaring a message (nested in the class that publishes it):
//
//   struct MyEvents {
//     class GameOverEvent : public Common::BrokerMessage<GameOverEvent> {};
//   };
//   class GameInput {
//   public:
//     class DragEvent : public Common::BrokerMessage<DragEvent, engine::Vec3> {
//     public:
//       engine::Vec3 TouchPos() const { return param1; }
//     };
//   };
//
// Publishing and receiving:
//
//   GameInput::DragEvent::Instance(pos).PublishGlobal();
//   auto handle = GameInput::DragEvent::ReceiveGlobal([](GameInput::DragEvent& e) { ... });

#include <string>
#include <string_view>

#include "common/BrokerHolder.h"
#include "common/EmptyDisposable.h"
#include "common/TextOf.h"
#include "common/TypeName.h"

namespace Zavik::Common {

template <class TMessage, class... P> class BrokerMessage;

/// A message without parameters.
template <class TMessage> class BrokerMessage<TMessage> {
public:
  static constexpr std::string_view FORMAT_TEXT = "[{0}]";
  virtual ~BrokerMessage() = default;
  BrokerMessage(const BrokerMessage&) = delete;
  BrokerMessage& operator=(const BrokerMessage&) = delete;

  /// The shared instance, created at the first use of the message type.
  static TMessage& Instance() {
    static TMessage instance;
    return instance;
  }
  /// Publishes this message on the global broker under TMessage.
  void PublishGlobal() { BrokerHolder::GetGlobalBroker().Publish<TMessage>(Self()); }
  /// Publishes this message on `target`'s broker (created if needed); nothing for a missing
  /// target.
  void PublishObject(engine::GameObject* target) {
    if (IMessageBroker* b = BrokerHolder::GetObjectBroker(target)) b->Publish<TMessage>(Self());
  }
  /// Subscribes `handler` on the global broker.
  static engine::DisposablePtr ReceiveGlobal(Handler<TMessage> handler) {
    return BrokerHolder::GetGlobalBroker().Subscribe<TMessage>(std::move(handler));
  }
  /// Subscribes `handler` on `target`'s broker; the empty handle for a missing target.
  static engine::DisposablePtr ReceiveObject(engine::GameObject* target,
                                             Handler<TMessage> handler) {
    IMessageBroker* b = BrokerHolder::GetObjectBroker(target);
    if (!b) return EmptyDisposable::Singleton();
    return b->Subscribe<TMessage>(std::move(handler));
  }
  /// "[<simple class name>]" (variants add their parameters).
  virtual std::string ToString() const { return Format(FORMAT_TEXT, {}); }

protected:
  BrokerMessage() = default;
  TMessage& Self() { return static_cast<TMessage&>(*this); }
  /// Fills {0} with the class name and {1}.. with `params`.
  static std::string Format(std::string_view format, std::initializer_list<std::string> params) {
    std::string out;
    for (size_t i = 0; i < format.size(); ++i) {
      if (format[i] == '{' && i + 2 < format.size() && format[i + 2] == '}') {
        const size_t n = static_cast<size_t>(format[i + 1] - '0');
        out += n == 0 ? SimpleTypeName<TMessage>() : std::data(params)[n - 1];
        i += 2;
      } else {
        out += format[i];
      }
    }
    return out;
  }
};

/// A message with one parameter.
template <class TMessage, class P1>
class BrokerMessage<TMessage, P1> : public BrokerMessage<TMessage> {
  using Base = BrokerMessage<TMessage>;

public:
  static constexpr std::string_view FORMAT_TEXT = "[{0}: param1={1}]";
  /// Stores the value in the shared instance and returns it.
  static TMessage& Instance(P1 p1) { return Base::Instance().Set(std::move(p1)); }
  using Base::Instance;
  /// Overwrites the parameter and returns this message.
  virtual TMessage& Set(P1 p1) {
    param1 = std::move(p1);
    return this->Self();
  }
  std::string ToString() const override { return Base::Format(FORMAT_TEXT, {TextOf(param1)}); }

protected:
  BrokerMessage() = default;
  P1 param1{};
};

/// A message with two parameters.
template <class TMessage, class P1, class P2>
class BrokerMessage<TMessage, P1, P2> : public BrokerMessage<TMessage> {
  using Base = BrokerMessage<TMessage>;

public:
  static constexpr std::string_view FORMAT_TEXT = "[{0}: param1={1}, param2={2}]";
  /// Stores the values in the shared instance and returns it.
  static TMessage& Instance(P1 p1, P2 p2) {
    return Base::Instance().Set(std::move(p1), std::move(p2));
  }
  using Base::Instance;
  /// Overwrites the parameters and returns this message.
  virtual TMessage& Set(P1 p1, P2 p2) {
    param1 = std::move(p1);
    param2 = std::move(p2);
    return this->Self();
  }
  std::string ToString() const override {
    return Base::Format(FORMAT_TEXT, {TextOf(param1), TextOf(param2)});
  }

protected:
  BrokerMessage() = default;
  P1 param1{};
  P2 param2{};
};

/// A message with three parameters.
template <class TMessage, class P1, class P2, class P3>
class BrokerMessage<TMessage, P1, P2, P3> : public BrokerMessage<TMessage> {
  using Base = BrokerMessage<TMessage>;

public:
  static constexpr std::string_view FORMAT_TEXT = "[{0}: param1={1}, param2={2}, param3={3}]";
  /// Stores the values in the shared instance and returns it.
  static TMessage& Instance(P1 p1, P2 p2, P3 p3) {
    return Base::Instance().Set(std::move(p1), std::move(p2), std::move(p3));
  }
  using Base::Instance;
  /// Overwrites the parameters and returns this message.
  virtual TMessage& Set(P1 p1, P2 p2, P3 p3) {
    param1 = std::move(p1);
    param2 = std::move(p2);
    param3 = std::move(p3);
    return this->Self();
  }
  std::string ToString() const override {
    return Base::Format(FORMAT_TEXT, {TextOf(param1), TextOf(param2), TextOf(param3)});
  }

protected:
  BrokerMessage() = default;
  P1 param1{};
  P2 param2{};
  P3 param3{};
};

/// A message with four parameters.
template <class TMessage, class P1, class P2, class P3, class P4>
class BrokerMessage<TMessage, P1, P2, P3, P4> : public BrokerMessage<TMessage> {
  using Base = BrokerMessage<TMessage>;

public:
  static constexpr std::string_view FORMAT_TEXT =
      "[{0}: param1={1}, param2={2}, param3={3}, param4={4}]";
  /// Stores the values in the shared instance and returns it.
  static TMessage& Instance(P1 p1, P2 p2, P3 p3, P4 p4) {
    return Base::Instance().Set(std::move(p1), std::move(p2), std::move(p3), std::move(p4));
  }
  using Base::Instance;
  /// Overwrites the parameters and returns this message.
  virtual TMessage& Set(P1 p1, P2 p2, P3 p3, P4 p4) {
    param1 = std::move(p1);
    param2 = std::move(p2);
    param3 = std::move(p3);
    param4 = std::move(p4);
    return this->Self();
  }
  std::string ToString() const override {
    return Base::Format(FORMAT_TEXT,
                        {TextOf(param1), TextOf(param2), TextOf(param3), TextOf(param4)});
  }

protected:
  BrokerMessage() = default;
  P1 param1{};
  P2 param2{};
  P3 param3{};
  P4 param4{};
};

} // namespace Zavik::Common
