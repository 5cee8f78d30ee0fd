// The five looks of a widget, and the colours and pictures that go with each.
#pragma once

#include <optional>

#include "platform/protocols/image.h"
#include "platform/raster/colour.h"
#include "toolkit/widgets/properties.h"

class CElement;

inline constexpr raster::Argb kDefaultTextColour = 0xFF404040;
inline constexpr int kDefaultFontSize = 20;  // in design pixels

enum class Look : UINT8 { Normal, Focused, Grayed, Hover, HoverFocused };
inline constexpr Look kAllLooks[] = {Look::Normal, Look::Focused, Look::Grayed, Look::Hover, Look::HoverFocused};

template <typename T>
struct ByLook {
  constexpr T& operator[](Look Which) { return Items[static_cast<size_t>(Which)]; }
  constexpr const T& operator[](Look Which) const { return Items[static_cast<size_t>(Which)]; }

  T Items[std::size(kAllLooks)] = {};
};

// The properties that name one picture.
struct IMAGE_PROPERTIES {
  std::optional<PropertyId> File, Package, Id;
};

// A picture that is a firmware file or, without one, an image of a package.
struct IMAGE_REF {
  bool IsSet() const { return File || Id != 0; }
  // Stores the property, and says so, if it is one of Ids.
  bool Take(const PROPERTY_ITEM& Property, const IMAGE_PROPERTIES& Ids);
  // Makes it the element's background image. Does nothing, and says so, when it is not set.
  bool GiveTo(CElement& Element) const;
  // The same, and switches the background image on.
  bool ShowOn(CElement& Element) const;

  std::optional<EFI_GUID> File = {};
  EFI_GUID Package = kSetupImagePackageGuid;
  UINT16 Id = 0;
};

struct LOOK_STYLE {
  raster::Argb Text = 0;
  raster::Argb Background = 0;  // of the whole element
  raster::Argb Border = 0;      // of the control's box
  raster::Argb Fill = 0;        // of the control's box
  IMAGE_REF Image = {};
  IMAGE_REF Icon = {};
};

// These apply a look's colour, where 0 leaves the present one.
void ApplyTextColour(CElement& Element, raster::Argb Colour);
void ApplyBackground(CElement& Element, raster::Argb Colour);
