// The connection page: a popup that shows one group at a time. It asks how to connect, offers the newer firmware and
// tells how an attempt ended.
#pragma once

#include "gsetup/items/item_node.h"
#include "update/internet/connection_request.h"

// Each of these opens the page afresh on one group.
void ShowConnectionTypes();
void ShowUpdateOffer(std::u16string_view FileName);
void ShowConnectionResult(UINT16 Title, UINT16 Text);

// Adds a line to the offer, and draws it.
void ShowDownloadingNote();
void CloseConnectionPage();

// The page's handlers and sources. A type's button has its ConnectionType as the argument, an octet its index.
void OnConnectionType(ITEM_NODE& Button);
void OnConnectionNext();
void OnConnectionBack();
void OnConnectionInputOk();
ITEM_CONTENT FillPppoeAccount(const ITEM_NODE&);
ITEM_CONTENT FillPppoePassword(const ITEM_NODE&);
ITEM_CONTENT FillOctetField(const ITEM_NODE& Field);
void OnPppoeAccount(ITEM_NODE&, const ItemValue&);
void OnPppoePassword(ITEM_NODE&, const ItemValue&);
void OnOctetCommitted(ITEM_NODE& Field, const ItemValue&);

// Where the page hands over to the update flow.
void ConnectAndFetchIndex(const CONNECTION_REQUEST&);
void DownloadAndFlash();
