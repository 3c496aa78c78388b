// Layout construction and its consistency check.
#include "ecs/record_layout.h"

// Turns field kinds into byte widths, collects fields into a record layout, and checks a layout by
// walking its fields in order with a running end offset built from those widths.
int32_t TFieldLayout::Width() const {
  switch (Kind) {
    case TFieldKind::Int32:
    case TFieldKind::Float32:
    case TFieldKind::Text:
    case TFieldKind::DynArray:
      return 4;
    case TFieldKind::Bool:
    case TFieldKind::Enum8:
    case TFieldKind::Set8:
      return 1;
    case TFieldKind::Set16:
      return 2;
    case TFieldKind::Entity:
      return 8;
    case TFieldKind::Record:
      return Element->Size;
    case TFieldKind::FixedArray:
      // Packed with no padding: 3 elements of 8 bytes take 24.
      return Count * Element->Size;
  }
  return 0;
}

TRecordLayout MakeRecordLayout(std::string_view name, int32_t size,
                               std::initializer_list<TFieldLayout> fields) {
  TRecordLayout layout;
  layout.Name = name;
  layout.Size = size;
  layout.Fields.assign(fields.begin(), fields.end());
  for (const TFieldLayout& f : layout.Fields) {
    // An element's layout already carries its own flag, so looking one level down covers any
    // depth.
    const bool dynamic = f.Kind == TFieldKind::Text || f.Kind == TFieldKind::DynArray ||
                         (f.Element != nullptr && f.Element->HasDynamic);
    layout.HasDynamic = layout.HasDynamic || dynamic;
  }
  return layout;
}

std::string CheckRecordLayout(const TRecordLayout& layout) {
  int32_t end = 0;
  for (const TFieldLayout& f : layout.Fields) {
    const std::string where = std::string(layout.Name) + "." + f.Name;
    // Gaps pass, overlaps do not: after a field ending at 4, offset 6 is accepted and 3 refused.
    // Starting from 0 also refuses negative offsets.
    if (f.Offset < end) return where + " overlaps the field before it";
    end = f.Offset + f.Width();
    if (end > layout.Size) return where + " ends past the record size";
    if (f.Element != nullptr) {
      std::string inner = CheckRecordLayout(*f.Element);
      if (!inner.empty()) return inner;
    }
  }
  return {};
}
