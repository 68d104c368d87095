# tessary_server(NAME
#   SOURCES file...                       the server's sources; one of them defines ServedClasses()
#   LINKS target...                       libraries beside the framework
#   REGISTRY_SCRIPT "{CLSID}" file        each served class's registry script
#   DESCRIPTION text                      the version information's FileDescription
#   LANGUAGE hex                          the version information's language (0409 by default)
#   EXPORTS Name=ordinal...               further exports, beside the four
#   [NO_SELF_REGISTER])                   leaves out "OLESelfRegister" and the registration
#                                         after each build (for test servers)
#
# An in-process server: a tessary_module linked with the framework, exporting
# the four entry points the framework defines, by ordinal 100 to 103.
function(tessary_server name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "NO_SELF_REGISTER" "DESCRIPTION;LANGUAGE"
                        "SOURCES;LINKS;REGISTRY_SCRIPT;EXPORTS")
  set(self_register SELF_REGISTER)
  if(ARG_NO_SELF_REGISTER)
    set(self_register "")
  endif()
  tessary_module(${name}
    SOURCES ${ARG_SOURCES}
    LINKS framework ${ARG_LINKS}
    EXPORTS DllGetClassObject=100 DllCanUnloadNow=101 DllRegisterServer=102
            DllUnregisterServer=103 ${ARG_EXPORTS}
    REGISTRY_SCRIPT ${ARG_REGISTRY_SCRIPT}
    DESCRIPTION "${ARG_DESCRIPTION}"
    LANGUAGE "${ARG_LANGUAGE}"
    ${self_register})
endfunction()
