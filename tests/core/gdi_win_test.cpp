// The GDI owner types give back what they took.
#include "core/gdi.hpp"

#include <gtest/gtest.h>

namespace velmora {
namespace {

TEST(Gdi, OwnersDeleteOnceAndASelectionIsUndone) {
  Brush brush(CreateSolidBrush(RGB(1, 2, 3)));
  ASSERT_TRUE(brush);
  Brush moved = std::move(brush);
  // A move empties the source, so the handle has a single owner.
  EXPECT_FALSE(brush);
  ASSERT_TRUE(moved);
  const HBRUSH kept = moved.get();
  EXPECT_NE(GetObjectType(kept), 0u);
  moved.reset();
  EXPECT_EQ(GetObjectType(kept), 0u);  // deleted

  MemoryDc dc;
  ASSERT_TRUE(dc);
  Bitmap bitmap;
  {
    // A null window means the whole screen. Its DC gives a colour bitmap, whereas a fresh memory
    // DC would give a monochrome one.
    WindowDc screen(nullptr);
    bitmap.reset(CreateCompatibleBitmap(screen.get(), 4, 4));
  }
  const HGDIOBJ before = GetCurrentObject(dc.get(), OBJ_BITMAP);
  {
    // The selection must end before the bitmap is deleted, since GDI does not delete a selected
    // bitmap.
    const Selected in(dc.get(), bitmap.get());
    EXPECT_EQ(GetCurrentObject(dc.get(), OBJ_BITMAP), bitmap.get());
  }
  EXPECT_EQ(GetCurrentObject(dc.get(), OBJ_BITMAP), before);
  const HBITMAP given = bitmap.release();
  EXPECT_NE(GetObjectType(given), 0u);  // released, not deleted
  DeleteObject(given);
}

}  // namespace
}  // namespace velmora
