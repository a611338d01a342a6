# Wrong arrows still in the code, each on its way out. The check lets these
# pass, and fails once one of them no longer occurs: then delete its line,
# until the list is empty.
#
#   "<target> <file, from the target's folder> -> <include as written>"
#   "<target> => <library it links>"
set(MH_KNOWN_VIOLATIONS
)
