/*
 * Connects moving sprites to the list that owns them. AddNew gives the object a pointer to the
 * list and its own link, which lets Kill take it out without a search. The list's Move runs the
 * objects' Move, and one that is out of bounds removes itself during that loop, so the iteration
 * has to withstand losing its current element.
 */
#include "media/TGameObject.h"

#include "framework/cc_numbers.h"
#include "platform/render/collide.h"

TGameObjectRef TGameObject::Create(const TGameImageRef& image, float atX, float atY) {
    auto o = std::make_shared<TGameObject>();
    o->SetImage(image);
    o->SetPosition(atX, atY);
    return o;
}

int TGameObject::Move() {
    TSprite::Move();
    if (OutOfBounds()) Kill();
    return 0;
}

// A null GameObjects means the object is in no list, which makes a second call harmless.
int TGameObject::Kill() {
    if (!GameObjects) return 0;
    auto keep = weak_from_this().lock(); // outlives its removal from the list
    GameObjects->RemoveLink(link);
    GameObjects = nullptr;
    link = nullptr;
    return 0;
}

// An object held elsewhere can outlive the list. Clearing its pointer keeps a later Kill from
// touching the dead list or the stale link.
TGameObjectList::~TGameObjectList() {
    for (Link* l = FirstLink(); l; l = l->NextLink())
        l->Value()->GameObjects = nullptr;
}

TGameObjectRef TGameObjectList::AddNew(int x, int y, const TGameImageRef& image) {
    TGameObjectRef o = TGameObject::Create(image, float(x), float(y));
    o->GameObjects = this;
    o->link = AddLast(o);
    return o;
}

int TGameObjectList::Draw() {
    for (const TGameObjectRef& o : *this)
        o->Draw();
    return 0;
}

int TGameObjectList::Move() {
    for (const TGameObjectRef& o : *this)
        o->Move();
    return 0;
}

int TGameObjectList::Collide() {
    for (const TGameObjectRef& o : *this)
        if (o->image && o->image->image)
            platform::CollideImage(o->image->image, TruncToInt(o->x), TruncToInt(o->y), 0, 0, 1, o.get());
    return 0;
}

int TGameObjectList::Kill() {
    for (const TGameObjectRef& o : *this)
        o->Kill();
    return 0;
}
