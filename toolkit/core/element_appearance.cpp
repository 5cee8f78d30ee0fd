// The setters of what an element looks like.
#include "toolkit/core/element.h"
#include "toolkit/core/loop.h"
#include "toolkit/images/image_cache.h"
#include "toolkit/render/surface.h"

// For an attribute that changes what is drawn into the surface.
template <typename T>
void CElement::SetContent(T& Field, T Value, bool NeedsSurface) {
  if (Field == Value && (mHasContent || !NeedsSurface))
    return;
  Field = Value;
  mHasContent = mHasContent || NeedsSurface;
  MarkForRender();
}

void CElement::SetAlpha(UINT8 Alpha) {
  SetComposition(mAlpha, Alpha);
}

UINT8 CElement::GetEffectiveAlpha() const {
  unsigned Alpha = mAlpha;
  for (const CElement* Ancestor = mParent; Ancestor; Ancestor = Ancestor->mParent)
    Alpha = Alpha * Ancestor->mAlpha / raster::kOpaque;
  return static_cast<UINT8>(Alpha);
}

// A rotation or a clip that changes may bring into view what the render passes left out.
void CElement::SetRotation(int Degrees) {
  SetComposition(mRotation, Degrees);
  RequestFrame(FrameStage::Render);
}

void CElement::SetPivotX(int X) {
  SetComposition(mPivotX, X);
  RequestFrame(FrameStage::Render);
}

void CElement::SetPivotY(int Y) {
  SetComposition(mPivotY, Y);
  RequestFrame(FrameStage::Render);
}

void CElement::SetClipChildren(bool On) {
  SetComposition(mClipChildren, On);
  RequestFrame(FrameStage::Render);
}

void CElement::SetGroupCache(bool On) {
  InvalidateGroupBitmap();
  SetComposition(mGroupCache, On);
  RequestFrame(FrameStage::Render);
}

void CElement::SetBlurBackdrop(bool On) {
  SetComposition(mBlurBackdrop, On);
}

void CElement::SetColourMatrixOn(bool On) {
  SetComposition(mColourMatrixOn, On);
}

void CElement::SetColourMatrix(const raster::ColourMatrix& Matrix) {
  mColourMatrix = std::make_unique<raster::ColourMatrix>(Matrix);
  InvalidateBounds();
}

void CElement::SetHasContent(bool On) {
  SetContent(mHasContent, On, false);
  if (On || !mSurface)
    return;
  mSurface.reset();
  InvalidateGroupBitmap();
  InvalidateBounds();
}

void CElement::SetBackgroundColour(raster::Argb Colour) {
  SetContent(mBackgroundColour, Colour, true);
}

void CElement::SetTextColour(raster::Argb Colour) {
  SetContent(mTextColour, Colour, true);
}

void CElement::SetShowBackgroundImage(bool On) {
  SetContent(mShowBackgroundImage, On, On);
}

void CElement::SetBackgroundImage(const raster::Bitmap* Image) {
  SetContent(mBackgroundImage, Image, false);
}

void CElement::SetBackgroundImageByRef(const EFI_GUID& Package, UINT16 ImageId) {
  SetBackgroundImage(GetImageByReference(Package, ImageId));
}

void CElement::SetBackgroundImagePath(std::string_view Path) {
  SetBackgroundImage(GetImageByPath(Path));
}

void CElement::SetBackgroundImageFromPixels(std::span<const raster::Pixel> Pixels, const EFI_GUID& Key) {
  mBackgroundImage = RegisterPixelImage(Pixels, mWidth, mHeight, Key);
  MarkForRender();  // the same image may hold other pixels now
}

void CElement::SetScale(float Scale) {
  SetContent(mScale, Scale, false);
}

void CElement::SetShadowOn(bool On) {
  SetContent(mShadowOn, On, On);
}

void CElement::SetBorderOn(bool On) {
  SetContent(mBorderOn, On, On);
}

void CElement::SetFillOn(bool On) {
  SetContent(mFillOn, On, On);
}

void CElement::SetGlow(bool On) {
  SetComposition(mGlow, On);
  MarkForRender();
}

void CElement::SetGlowSize(int Size) {
  SetComposition(mGlowSize, Size);
  MarkForRender();
}

void CElement::SetGlowStyle(raster::BlurStyle Style) {
  SetContent(mGlowStyle, Style, false);
}
