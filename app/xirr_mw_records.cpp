// Which part of the client reads which server record.  Every panel
// registers its own records (the router registers the channel diversion
// itself); the frame adds those its own parts read
// (the soundpack, the identifier, the server's config commands and the
// vote menu), so the dispatch knows no panel and the frame forwards none.
#include <wx/window.h>

#include "app/config_directory.h"
#include "app/frame_automap.h"
#include "app/server_config_commands.h"
#include "app/vote_menu.h"
#include "app/xirr_menu_bar.h"
#include "app/xirr_mw.h"
#include "config/skiff_config.h"
#include "input/xirr_fkey_manager.h"
#include "input/xirr_hint_buttons.h"
#include "panels/xirr_group_display.h"
#include "panels/xirr_popup_manager.h"
#include "panels/xirr_status_bar.h"
#include "panels/xirr_status_display.h"
#include "sound/xirr_soundpack.h"

void xirr_mw::register_records()
{
    // The automap first: "ncombat" ends its combat mark before the status
    // display clears the enemy's bar.
    automap_->handle_records(session_->records());
    status_display_->handle_records(session_->records());
    group_display_->handle_records(session_->records());
    status_bar_->handle_records(session_->records());
    popup_manager_->handle_records(session_->records());
    fkey_bar_->handle_records(session_->records());
    hint_buttons_->handle_records(session_->records());

    frame_records_.push_back(session_->records().add("uuid", [this](const tagged_record &r) {
        config().set_uuid(r.payload);
        return true;
    }));
    // With sound switched off a sound request is dropped without a word.
    frame_records_.push_back(session_->records().add("sound", [this](const tagged_record &r) {
        if (config().system_audio_enable() == 0)
            return true;
        xirr_soundpack::instance().set_directory(config_directory);
        xirr_soundpack::instance().parse_audio_tag(r.payload, r.length);
        return true;
    }));
    frame_records_.push_back(session_->records().add("config", [this](const tagged_record &r) {
        config_cmd_process(*this, config(), r.payload);
        return true;
    }));
    // The entry number follows "votemenu" in the record's name.
    frame_records_.push_back(session_->records().add("votemenu*", [this](const tagged_record &r) {
        if (setup_vote_menu(config(), r.name + 8, r.payload))
            menu_bar_->replace_vote_menu(vote_menu_items(config()), config().voting_reminders != 0);
        return true;
    }));
}
