// Pushes the stored editor settings onto a code-editor control. Each call
// reloads both records from the store first, so a control shows what was
// last saved.
#pragma once

namespace kestrel {

class edittextboxpro;

void applybasiceditorsettings(edittextboxpro &control);
void applyasmeditorsettings(edittextboxpro &control);

} // namespace kestrel
