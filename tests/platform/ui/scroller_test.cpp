// The recycling list: only the rows in view have cells, cells scrolled out are reused for other rows without
// RefreshCellView, and RefreshActiveCellViews reaches exactly the visible cells.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/assets/component_registration.h"
#include "platform/ui/scroller.h"
#include "tests/platform/ui/ui_fixture.h"

namespace Engine::UI::Testing {

class RowView : public CellView {
public:
  void RefreshCellView() override { ++refreshes; }
  int refreshes = 0;
  int shownRow = -1;
};

ZELVANE_COMPONENT(RowView) {}

namespace {

class RowSource : public IScrollerDataSource {
public:
  int GetNumberOfCells(Scroller*) override { return count; }
  float GetCellViewSize(Scroller*, int) override { return 120.0f; }
  CellView* GetCellView(Scroller* scroller, int dataIndex, int) override {
    auto* cell = static_cast<RowView*>(scroller->GetCellView(prefab));
    cell->gameObject()->SetName("Row_" + std::to_string(dataIndex));
    cell->shownRow = dataIndex;
    ++requests;
    return cell;
  }
  RowView* prefab = nullptr;
  int count = 50;
  int requests = 0;
};

class ScrollerTest : public UITest {
protected:
  void SetUp() override {
    UITest::SetUp();
    Canvas* canvas = MakeCanvas("Canvas");
    Image* view = MakeBox("View", canvas->transform(), 0, 0, 200, 300);  // 2.5 rows tall
    GameObject* content = GameObject::Create("Content", view->transform());
    content->AddComponent<RectTransform>();
    scrollRect = view->gameObject()->AddComponent<ScrollRect>();
    scrollRect->SetContent(static_cast<RectTransform*>(content->transform()));
    scrollRect->horizontal = false;
    scroller = view->gameObject()->AddComponent<Scroller>();

    GameObject* prefabObject = GameObject::Create("RowPrefab");
    prefabObject->AddComponent<RectTransform>();
    source.prefab = prefabObject->AddComponent<RowView>();
    prefabObject->SetActive(false);
    scroller->SetDataSource(&source);
  }

  std::set<int> VisibleRows() const {
    std::set<int> rows;
    for (CellView* cell : scroller->activeCellViews()) rows.insert(cell->dataIndex);
    return rows;
  }

  ScrollRect* scrollRect = nullptr;
  Scroller* scroller = nullptr;
  RowSource source;
};

TEST_F(ScrollerTest, ScrollingRecyclesCellsWithoutRefreshingThem) {
  scroller->ReloadData();
  EXPECT_EQ(VisibleRows(), (std::set<int>{0, 1, 2}));
  EXPECT_EQ(scroller->ScrollSize(), 50 * 120.0f - 300.0f);

  std::set<RowView*> made;
  for (CellView* cell : scroller->activeCellViews()) made.insert(static_cast<RowView*>(cell));

  for (float position = 0.0f; position <= 1200.0f; position += 60.0f) scroller->SetScrollPosition(position);
  EXPECT_EQ(VisibleRows(), (std::set<int>{10, 11, 12}));
  // Rows 0..12 were shown, but only a handful of cells exist: the rest were recycled.
  std::set<RowView*> all;
  for (RowView* cell : Object::FindObjectsOfType<RowView>(true)) {
    if (cell != source.prefab) all.insert(cell);
  }
  EXPECT_LE(all.size(), 4u);
  for (RowView* cell : all) EXPECT_EQ(cell->refreshes, 0) << cell->gameObject()->name();
  for (CellView* cell : scroller->activeCellViews()) {
    auto* row = static_cast<RowView*>(cell);
    EXPECT_EQ(row->shownRow, row->dataIndex);
    EXPECT_EQ(row->gameObject()->name(), "Row_" + std::to_string(row->dataIndex));
    // The row sits at its place in the content: row 10 starts 1200 units below the content's top.
    const float top = static_cast<RectTransform*>(row->transform())->anchoredPosition().y;
    EXPECT_FLOAT_EQ(top, -120.0f * static_cast<float>(row->dataIndex));
  }

  scroller->RefreshActiveCellViews();
  for (RowView* cell : all) {
    const bool visible = cell->active;
    EXPECT_EQ(cell->refreshes, visible ? 1 : 0) << cell->gameObject()->name();
  }
}

// A fold-out list opens after its rows were chosen: once its view has grown, the rows of the new view are shown,
// and shrinking it again frees them.
TEST_F(ScrollerTest, ViewThatGrowsAfterLoadingShowsTheRowsOfItsNewSize) {
  auto* view = static_cast<RectTransform*>(scrollRect->transform());
  view->SetSizeDelta({200, 100});
  scroller->ReloadData();
  EXPECT_EQ(VisibleRows(), (std::set<int>{0}));
  view->SetSizeDelta({200, 600});
  driver.Step(1);
  EXPECT_EQ(VisibleRows(), (std::set<int>{0, 1, 2, 3, 4}));
  view->SetSizeDelta({200, 300});
  driver.Step(1);
  EXPECT_EQ(VisibleRows(), (std::set<int>{0, 1, 2}));
}

TEST_F(ScrollerTest, ScrollViewNormalisedPositionsMoveTheContent) {
  scroller->ReloadData();  // content 6000 tall in a 300 view, hanging from the top
  EXPECT_FLOAT_EQ(scrollRect->verticalNormalizedPosition(), 1.0f);
  scrollRect->SetVerticalNormalizedPosition(0.0f);
  const Rect content = scrollRect->ContentBounds();
  EXPECT_NEAR(content.y, 0.0f, 1e-2f);  // the content's bottom at the view's bottom
  scrollRect->SetNormalizedPosition({0.0f, 0.5f});
  EXPECT_NEAR(scroller->ScrollPosition(), (6000.0f - 300.0f) * 0.5f, 1e-1f);
  EXPECT_NEAR(scrollRect->normalizedPosition().y, 0.5f, 1e-5f);
}

TEST_F(ScrollerTest, ReloadStartsOverWithTheNewCount) {
  scroller->ReloadData();
  scroller->SetScrollPosition(2400.0f);
  source.count = 2;
  scroller->ReloadData();
  EXPECT_EQ(VisibleRows(), (std::set<int>{0, 1}));
  EXPECT_EQ(scroller->ScrollSize(), 0.0f);
  source.count = 0;
  scroller->ReloadData();
  EXPECT_TRUE(scroller->activeCellViews().empty());
}

TEST_F(ScrollerTest, ScrollbarVisibilityIsAlwaysOrNever) {
  auto* bar = MakeBox("Bar", scrollRect->transform(), 190, 0, 10, 300)->gameObject()->AddComponent<Scrollbar>();
  scrollRect->verticalScrollbar = Ref<Scrollbar>(bar);
  source.count = 1;
  scroller->SetScrollbarVisibility(ScrollerScrollbarVisibility::Always);
  scroller->ReloadData();
  EXPECT_TRUE(bar->gameObject()->activeSelf());
  scroller->SetScrollbarVisibility(ScrollerScrollbarVisibility::Never);
  source.count = 50;
  scroller->ReloadData();
  EXPECT_FALSE(bar->gameObject()->activeSelf());
}

}  // namespace
}  // namespace Engine::UI::Testing
