// The recycling list: layout of rows along the content, the visible range and the cell pool.
#include "platform/ui/scroller.h"

#include <algorithm>

#include "platform/engine/object.h"

namespace Engine::UI {

// Shows a long list with only the cells that are in view. ReloadData() reads the row sizes from
// the data source into offsets_ and sizes_, sizes the content to match and scrolls;
// UpdateVisibleCells() then compares those rows with the scrolled range, recycles cells that left
// it and asks the data source for the missing ones. Later scrolls arrive through the scroll view's
// change event, and a changed view size through LateUpdate(). The updating_ flag is shared by
// these paths and blocks nested updates. Row changes in the data source take effect at the next
// ReloadData().
void Scroller::Awake() {
  scrollRect_ = Ref<ScrollRect>(GetComponent<ScrollRect>());
  if (ScrollRect* rect = scrollRect_.Get()) {
    rect->onValueChanged().AddListener(ScrollRect::ScrollRectEvent::Listener(this, &Scroller::OnScrolled));
  }
}

// The scroll view may outlive this object, so its event must not keep a listener that points here.
void Scroller::OnDestroy() {
  if (ScrollRect* rect = scrollRect_.Get()) {
    rect->onValueChanged().RemoveListener(ScrollRect::ScrollRectEvent::Listener(this, &Scroller::OnScrolled));
  }
}

// A resize need not raise a scroll event, so the size is compared with the one used for the last
// update.
void Scroller::LateUpdate() {
  if (!sizes_.empty() && ViewSize() != shownViewSize_) UpdateVisibleCells();
}

float Scroller::ViewSize() const {
  ScrollRect* rect = scrollRect_.Get();
  if (rect == nullptr) return 0.0f;
  const Rect view = rect->ViewBounds();
  return direction_ == ScrollerDirection::Vertical ? view.height : view.width;
}

// The last row's offset plus its size is the content length. Rows of 30, 30 and 30 with spacing 5
// end at 70 + 30 = 100, so a view of 60 leaves 40 to scroll.
float Scroller::ScrollSize() const {
  const float content = offsets_.empty() ? 0.0f : offsets_.back() + sizes_.back();
  return std::max(0.0f, content - ViewSize());
}

float Scroller::ScrollPosition() const {
  ScrollRect* rect = scrollRect_.Get();
  if (rect == nullptr) return 0.0f;
  const float size = ScrollSize();
  // The vertical normalised position is 1 at the top, while the distance here counts from the top,
  // so it is turned round. SetScrollPosition() does the reverse: 10 of 40 is t = 0.25 and sets
  // 0.75.
  if (direction_ == ScrollerDirection::Vertical) return (1.0f - rect->verticalNormalizedPosition()) * size;
  return rect->horizontalNormalizedPosition() * size;
}

void Scroller::SetScrollPosition(float position) {
  ScrollRect* rect = scrollRect_.Get();
  if (rect == nullptr) return;
  const float size = ScrollSize();
  const float t = size > 0.0f ? std::clamp(position / size, 0.0f, 1.0f) : 0.0f;
  if (direction_ == ScrollerDirection::Vertical) rect->SetVerticalNormalizedPosition(1.0f - t);
  else rect->SetHorizontalNormalizedPosition(t);
  // The scroll view raises no event when the content does not move, so the cells are updated here
  // as well. After an event this second pass normally finds nothing to change.
  UpdateVisibleCells();
}

void Scroller::SetScrollbarVisibility(ScrollerScrollbarVisibility value) {
  scrollbarVisibility_ = value;
  ApplyScrollbarVisibility();
}

void Scroller::ApplyScrollbarVisibility() {
  ScrollRect* rect = scrollRect_.Get();
  if (rect == nullptr) return;
  Scrollbar* bar = (direction_ == ScrollerDirection::Vertical ? rect->verticalScrollbar : rect->horizontalScrollbar).Get();
  if (bar == nullptr) return;
  bool show = ScrollSize() > 0.0f;
  if (scrollbarVisibility_ == ScrollerScrollbarVisibility::Always) show = true;
  if (scrollbarVisibility_ == ScrollerScrollbarVisibility::Never) show = false;
  // The scroll view itself must not override the choice.
  (direction_ == ScrollerDirection::Vertical ? rect->verticalScrollbarVisibility : rect->horizontalScrollbarVisibility) =
      ScrollbarVisibility::Permanent;
  if (bar->gameObject()->activeSelf() != show) bar->gameObject()->SetActive(show);
}

// Cells are matched by the template they were made from, so lists with several templates can share
// one pool. A pooled cell still shows its former row, and the data source has to fill it again.
CellView* Scroller::GetCellView(CellView* prefab) {
  if (prefab == nullptr) return nullptr;
  ScrollRect* rect = scrollRect_.Get();
  RectTransform* content = rect != nullptr ? rect->content() : nullptr;
  for (auto it = pool_.begin(); it != pool_.end(); ++it) {
    CellView* cell = it->Get();
    if (cell != nullptr && cell->prefab.Get() == prefab->gameObject()) {
      pool_.erase(it);
      cell->gameObject()->SetActive(true);
      return cell;
    }
  }
  // Reached only when no pooled cell matched; entries whose cell was destroyed are dropped here
  // before a new one is made.
  std::erase_if(pool_, [](const Ref<CellView>& c) { return c.Get() == nullptr; });
  CellView* made = Object::Instantiate(*prefab, content != nullptr ? static_cast<Transform*>(content) : transform());
  made->prefab = Ref<GameObject>(prefab->gameObject());
  made->gameObject()->SetActive(true);
  return made;
}

// The cell stays in active_ until the caller takes it out. Leaving it there would put the same
// cell in both the list and the pool.
void Scroller::Recycle(CellView* cell) {
  cell->active = false;
  cell->dataIndex = -1;
  cell->gameObject()->SetActive(false);
  pool_.emplace_back(cell);
}

void Scroller::LayoutContent() {
  sizes_.clear();
  offsets_.clear();
  const int count = dataSource_ != nullptr ? std::max(0, dataSource_->GetNumberOfCells(this)) : 0;
  float at = 0.0f;
  for (int i = 0; i < count; ++i) {
    const float size = std::max(0.0f, dataSource_->GetCellViewSize(this, i));
    offsets_.push_back(at);
    sizes_.push_back(size);
    // Spacing goes between rows, not after the last: three rows of 30 with spacing 5 start at 0,
    // 35 and 70, and the content length is 100.
    at += size + (i + 1 < count ? spacing_ : 0.0f);
  }
  ScrollRect* rect = scrollRect_.Get();
  RectTransform* content = rect != nullptr ? rect->content() : nullptr;
  if (content == nullptr) return;
  // The content hangs from the viewport's start edge and is as long as the rows.
  if (direction_ == ScrollerDirection::Vertical) {
    // The anchors span the full width and meet at the top, so the size delta adds nothing to the
    // width and is the whole height. The horizontal case swaps the axes.
    content->SetAnchorMin({0.0f, 1.0f});
    content->SetAnchorMax({1.0f, 1.0f});
    content->SetPivot({0.5f, 1.0f});
    content->SetSizeDelta({0.0f, at});
  } else {
    content->SetAnchorMin({0.0f, 0.0f});
    content->SetAnchorMax({0.0f, 1.0f});
    content->SetPivot({0.0f, 0.5f});
    content->SetSizeDelta({at, 0.0f});
  }
}

// Needs an index within the current layout and a cell placed directly under the content, since the
// offsets count from the content's start. Vertical offsets are negated because y points up.
void Scroller::PlaceCell(CellView& cell, int dataIndex) {
  auto* rect = dynamic_cast<RectTransform*>(cell.transform());
  if (rect == nullptr) return;
  const float offset = offsets_[static_cast<std::size_t>(dataIndex)];
  const float size = sizes_[static_cast<std::size_t>(dataIndex)];
  if (direction_ == ScrollerDirection::Vertical) {
    rect->SetAnchorMin({0.0f, 1.0f});
    rect->SetAnchorMax({1.0f, 1.0f});
    rect->SetPivot({0.5f, 1.0f});
    rect->SetSizeDelta({0.0f, size});
    rect->SetAnchoredPosition({0.0f, -offset});
  } else {
    rect->SetAnchorMin({0.0f, 0.0f});
    rect->SetAnchorMax({0.0f, 1.0f});
    rect->SetPivot({0.0f, 0.5f});
    rect->SetSizeDelta({size, 0.0f});
    rect->SetAnchoredPosition({offset, 0.0f});
  }
}

void Scroller::UpdateVisibleCells() {
  // Moving the content or filling a cell can raise a scroll event that leads back here. The flag
  // makes that inner call return before it can change active_ during the loops below.
  if (updating_ || dataSource_ == nullptr) return;
  updating_ = true;
  shownViewSize_ = ViewSize();
  const float from = ScrollPosition();
  const float to = from + shownViewSize_;
  auto visible = [&](int i) {
    const float start = offsets_[static_cast<std::size_t>(i)];
    // A row touching the view's edge only (within rounding of the scroll position) is not in view.
    constexpr float kEdge = 0.01f;
    // With a view from 30 to 100, a row from 0 to 30 and one starting at 100 only touch the edges
    // and are left out, while a row from 35 to 65 is in.
    return start + sizes_[static_cast<std::size_t>(i)] > from + kEdge && start < to - kEdge;
  };
  // The list holds plain pointers, so destroyed cells must go before the loop below reads their
  // fields.
  std::erase_if(active_, [](CellView* c) { return !Object::IsAlive(c); });
  std::vector<CellView*> keep;
  for (CellView* cell : active_) {
    // Cells that left the view are recycled before new rows are requested, so the data source can
    // get those same cells back from the pool.
    if (cell->dataIndex >= 0 && cell->dataIndex < NumberOfCells() && visible(cell->dataIndex)) keep.push_back(cell);
    else Recycle(cell);
  }
  active_ = keep;
  for (int i = 0; i < NumberOfCells(); ++i) {
    if (!visible(i)) continue;
    if (std::any_of(active_.begin(), active_.end(), [i](CellView* c) { return c->dataIndex == i; })) continue;
    CellView* cell = dataSource_->GetCellView(this, i, i);
    // The row stays empty for now and is asked for again at the next update while it is in view.
    if (cell == nullptr) continue;
    cell->dataIndex = i;
    cell->cellIndex = i;
    cell->active = true;
    PlaceCell(*cell, i);
    active_.push_back(cell);
  }
  // Rows that come in at the start were appended at the end, so sorting restores row order for
  // users of activeCellViews().
  std::sort(active_.begin(), active_.end(), [](CellView* a, CellView* b) { return a->dataIndex < b->dataIndex; });
  updating_ = false;
}

// The order matters: old cells go to the pool while the list still holds them, and the layout must
// be rebuilt before ScrollSize() is used for the bar and the target. A factor of 0.5 with 40 to
// scroll goes to position 20. Without a data source the list becomes empty.
void Scroller::ReloadData(float scrollPositionFactor) {
  std::erase_if(active_, [](CellView* c) { return !Object::IsAlive(c); });
  for (CellView* cell : active_) Recycle(cell);
  active_.clear();
  LayoutContent();
  ApplyScrollbarVisibility();
  updating_ = true;  // the scroll below reports a change; the cells are asked for once, after it
  SetScrollPosition(std::clamp(scrollPositionFactor, 0.0f, 1.0f) * ScrollSize());
  updating_ = false;
  UpdateVisibleCells();
}

void Scroller::RefreshActiveCellViews() {
  // Works on a copy because a cell's refresh may reload or scroll the list and change active_; the
  // check skips cells destroyed on the way.
  const std::vector<CellView*> cells = active_;
  for (CellView* cell : cells) {
    if (Object::IsAlive(cell)) cell->RefreshCellView();
  }
}

void Scroller::OnScrolled(Vector2) { UpdateVisibleCells(); }

}  // namespace Engine::UI
