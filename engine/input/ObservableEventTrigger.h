/*
 * Forwards each pointer callback the object receives into a subject of its own, which subscribers
 * watch through the matching observable. The component keeps no record of past events.
 */
#pragma once
// A component that turns the pointer events of its object into streams, for
// code that prefers subscribing to implementing handler interfaces:
//   auto* t = gameObject().AddComponent<engine::ObservableEventTrigger>();
//   AddTo(t->OnPointerClickAsObservable().Subscribe([](auto& e) { ... }), *this);

#include "engine/core/Component.h"
#include "engine/input/PointerHandlers.h"
#include "engine/reactive/Subject.h"

namespace engine {

// Implementing all six interfaces makes the object a target for presses, clicks and drags even
// when nobody subscribes: while this is enabled FindHandler stops here, so a parent such as a
// scrolled list gets none of these events for a press on this object.
class ObservableEventTrigger final : public Component,
                                     public IPointerDownHandler,
                                     public IPointerUpHandler,
                                     public IPointerClickHandler,
                                     public IBeginDragHandler,
                                     public IDragHandler,
                                     public IEndDragHandler {
public:
  Observable<PointerEventData> OnPointerDownAsObservable() const { return down_.AsObservable(); }
  Observable<PointerEventData> OnPointerUpAsObservable() const { return up_.AsObservable(); }
  Observable<PointerEventData> OnPointerClickAsObservable() const { return click_.AsObservable(); }
  Observable<PointerEventData> OnBeginDragAsObservable() const { return begin_.AsObservable(); }
  Observable<PointerEventData> OnDragAsObservable() const { return drag_.AsObservable(); }
  Observable<PointerEventData> OnEndDragAsObservable() const { return end_.AsObservable(); }

  void OnPointerDown(const PointerEventData& e) override { down_.OnNext(e); }
  void OnPointerUp(const PointerEventData& e) override { up_.OnNext(e); }
  void OnPointerClick(const PointerEventData& e) override { click_.OnNext(e); }
  void OnBeginDrag(const PointerEventData& e) override { begin_.OnNext(e); }
  void OnDrag(const PointerEventData& e) override { drag_.OnNext(e); }
  // When the object holds both the press and the drag, releasing a drag sends Up first and then
  // EndDrag, with no click.
  void OnEndDrag(const PointerEventData& e) override { end_.OnNext(e); }

private:
  Subject<PointerEventData> down_, up_, click_, begin_, drag_, end_;
};

} // namespace engine
