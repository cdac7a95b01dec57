/*
 * Scans the embedded table up to its null-named entry for the first match of type and exact name,
 * and gives that entry's bytes and size. Returns 0 when nothing matches or an argument is null.
 */
#include "platform/resources.h"

#include <cstring>

int LookupEmbeddedResource(const char* name, ResourceType type, ResourceData* out)
{
    if (name == nullptr || out == nullptr)
        return 0;
    for (const EmbeddedResource* r = kEmbeddedResources; r->name != nullptr; ++r) {
        if (r->type == type && std::strcmp(r->name, name) == 0) {
            out->bytes = r->bytes;
            out->size = r->size;
            return 1;
        }
    }
    return 0;
}
