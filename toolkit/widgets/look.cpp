#include "toolkit/widgets/look.h"

#include "toolkit/core/element.h"

bool IMAGE_REF::Take(const PROPERTY_ITEM& Property, const IMAGE_PROPERTIES& Ids) {
  if (Property.Id == Ids.File)
    File = Property.Guid();
  else if (Property.Id == Ids.Package)
    Package = Property.Guid();
  else if (Property.Id == Ids.Id)
    Id = Property.ImageId();
  else
    return false;
  return true;
}

bool IMAGE_REF::GiveTo(CElement& Element) const {
  if (IsSet())
    Element.SetBackgroundImageByRef(File.value_or(Package), File ? 0 : Id);
  return IsSet();
}

bool IMAGE_REF::ShowOn(CElement& Element) const {
  if (GiveTo(Element))
    Element.SetShowBackgroundImage(true);
  return IsSet();
}

void ApplyTextColour(CElement& Element, raster::Argb Colour) {
  if (Colour != 0)
    Element.SetTextColour(Colour);
}

void ApplyBackground(CElement& Element, raster::Argb Colour) {
  if (Colour != 0)
    Element.SetBackgroundColour(Colour);
}
