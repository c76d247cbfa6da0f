// Scroller: a recycling list on a ScrollRect. A data source gives the number of cells, each cell's size along
// the scroll axis and the cell view for a data index (taken from the scroller's pool with GetCellView(prefab)).
// Only the cells in view exist; cells that scroll out go back to the pool and are handed out again for other
// rows. A cell's RefreshCellView runs only on RefreshActiveCellViews, never when cells are recycled.
#pragma once

#include "platform/assets/field_codec.h"
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/ui/scroll_rect.h"

namespace Engine::UI {

class Scroller;

class CellView : public MonoBehaviour {
public:
  // Called for each visible cell by Scroller::RefreshActiveCellViews.
  virtual void RefreshCellView() {}

  int dataIndex = -1;
  int cellIndex = -1;
  bool active = false;
  Ref<GameObject> prefab;  // the template the cell was made from (its pool)
};

struct IScrollerDataSource {
  virtual ~IScrollerDataSource() = default;
  virtual int GetNumberOfCells(Scroller* scroller) = 0;
  virtual float GetCellViewSize(Scroller* scroller, int dataIndex) = 0;
  // The cell for a row (from scroller->GetCellView(prefab)), set up for it; may be null (the row stays empty).
  virtual CellView* GetCellView(Scroller* scroller, int dataIndex, int cellIndex) = 0;
};

enum class ScrollerDirection { Vertical = 0, Horizontal = 1 };
enum class ScrollerScrollbarVisibility { OnlyIfNeeded = 0, Always = 1, Never = 2 };

ZELVANE_ENUM(ScrollerDirection, {"Vertical", ScrollerDirection::Vertical}, {"Horizontal", ScrollerDirection::Horizontal})
ZELVANE_ENUM(ScrollerScrollbarVisibility, {"OnlyIfNeeded", ScrollerScrollbarVisibility::OnlyIfNeeded}, {"Always", ScrollerScrollbarVisibility::Always}, {"Never", ScrollerScrollbarVisibility::Never})

class Scroller : public MonoBehaviour {
public:
  void Awake() override;
  void OnDestroy() override;
  // A list whose view grew or shrank (a fold-out opening) fills or frees rows for its new size.
  void LateUpdate() override;

  IScrollerDataSource* dataSource() const noexcept { return dataSource_; }
  // The data source is not owned; it must outlive its use by the scroller (set null before it goes).
  void SetDataSource(IScrollerDataSource* source) { dataSource_ = source; }

  ScrollRect* scrollRect() const { return scrollRect_.Get(); }
  ScrollerDirection scrollDirection() const noexcept { return direction_; }
  void SetScrollDirection(ScrollerDirection value) noexcept { direction_ = value; }
  float spacing() const noexcept { return spacing_; }
  void SetSpacing(float value) noexcept { spacing_ = value; }
  ScrollerScrollbarVisibility scrollbarVisibility() const noexcept { return scrollbarVisibility_; }
  void SetScrollbarVisibility(ScrollerScrollbarVisibility value);

  // A cell made from this template: a pooled one (reactivated) or a new instance under the content.
  CellView* GetCellView(CellView* prefab);
  // Drops the visible cells into the pool, re-reads sizes and count, scrolls to the factor (0 = start, 1 = end)
  // and asks for the visible cells again.
  void ReloadData(float scrollPositionFactor = 0.0f);
  // Calls RefreshCellView on each visible cell.
  void RefreshActiveCellViews();

  int NumberOfCells() const noexcept { return static_cast<int>(sizes_.size()); }
  // Distance scrolled from the start, in content units; setting clamps to the scrollable range.
  float ScrollPosition() const;
  void SetScrollPosition(float position);
  float ScrollSize() const;  // content size minus viewport size, never below 0
  const std::vector<CellView*>& activeCellViews() const noexcept { return active_; }

  ScrollerDirection direction_ = ScrollerDirection::Vertical;
  float spacing_ = 0.0f;
  ScrollerScrollbarVisibility scrollbarVisibility_ = ScrollerScrollbarVisibility::OnlyIfNeeded;

private:
  void OnScrolled(Vector2 position);
  void UpdateVisibleCells();
  void Recycle(CellView* cell);
  void PlaceCell(CellView& cell, int dataIndex);
  void LayoutContent();
  void ApplyScrollbarVisibility();
  float ViewSize() const;

  IScrollerDataSource* dataSource_ = nullptr;
  Ref<ScrollRect> scrollRect_;
  std::vector<float> sizes_;
  std::vector<float> offsets_;
  std::vector<CellView*> active_;
  std::vector<Ref<CellView>> pool_;
  bool updating_ = false;
  float shownViewSize_ = 0.0f;  // the view size the visible rows were chosen for
};

}  // namespace Engine::UI
