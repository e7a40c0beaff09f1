#include "engine/physics/Contacts.h"

namespace eng {

void diffContacts(const std::vector<ContactPair>& before, const std::vector<ContactPair>& now,
                  std::vector<ContactEvent>& out) {
    // Exits go first: an object that crosses from one volume into the next in a single
    // step hears that it left the first before it hears that it entered the second.
    for (size_t i = 0, j = 0; i < before.size(); ++i) {
        while (j < now.size() && now[j].key < before[i].key) ++j;
        if (j == now.size() || now[j].key != before[i].key) out.push_back({ContactPhase::Exit, uint32_t(i)});
    }
    for (ContactPhase phase : {ContactPhase::Enter, ContactPhase::Stay}) {
        for (size_t i = 0, j = 0; j < now.size(); ++j) {
            while (i < before.size() && before[i].key < now[j].key) ++i;
            bool known = i < before.size() && before[i].key == now[j].key;
            if (known == (phase == ContactPhase::Stay)) out.push_back({phase, uint32_t(j)});
        }
    }
}

} // namespace eng
