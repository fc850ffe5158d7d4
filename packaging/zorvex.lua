-- Zorvex captures in Wireshark: the units of a gateway's configuration line
-- as zorvex-cli --trace and the Traffic window's "Save as pcapng" write
-- them (link type USER0, 147). Installed in Wireshark's global plugin
-- folder; or load it by hand: tshark -X lua_script:zorvex.lua -r FILE.
--
-- A packet's data: version 1, the program's kind code, port (16 bits),
-- exchange (32 bits), flags (bit 0: a problem), direction (0 line event,
-- 1 from the gateway, 2 to it), text length (16 bits), the text (a line
-- event's detail), the program's verdict (8-bit length, text), then the
-- unit's bytes. Numbers big-endian.
--
-- The dissector names the bytes on the line itself, from the bytes and
-- what the program last sent (as the program's own decoder does), and
-- checks their sums; a line event (open, settings, a wait, a time-out)
-- has no bytes, so its kind is the one the packet records.

local zorvex = Proto("zorvex", "Zorvex gateway configuration line")

local directions = { [0] = "line", [1] = "from gateway", [2] = "to gateway" }

local f = {
    version = ProtoField.uint8("zorvex.version", "Version"),
    program_kind = ProtoField.string("zorvex.program_kind", "Kind given by the program"),
    port = ProtoField.uint16("zorvex.port", "COM port"),
    exchange = ProtoField.uint32("zorvex.exchange", "Exchange"),
    problem = ProtoField.bool("zorvex.problem", "The program took it for a problem"),
    direction = ProtoField.uint8("zorvex.direction", "Direction", base.DEC, directions),
    text = ProtoField.string("zorvex.text", "Detail"),
    program_verdict = ProtoField.string("zorvex.program_verdict", "Verdict given by the program"),
    kind = ProtoField.string("zorvex.kind", "Kind"),
    verdict = ProtoField.string("zorvex.verdict", "Verdict"),
    bytes = ProtoField.bytes("zorvex.bytes", "Bytes"),
    command = ProtoField.uint8("zorvex.command", "Command byte", base.HEX),
    block = ProtoField.uint8("zorvex.block", "Block number"),
    length = ProtoField.uint16("zorvex.length", "Length"),
    checksum = ProtoField.uint16("zorvex.checksum", "Checksum", base.HEX),
    checksum_expected = ProtoField.uint16("zorvex.checksum_expected", "Checksum expected", base.HEX),
    data = ProtoField.bytes("zorvex.data", "Data"),
    header = ProtoField.bytes("zorvex.header", "Header"),
    image = ProtoField.bytes("zorvex.image", "Image"),
    trailer = ProtoField.bytes("zorvex.trailer", "Trailer"),
    record = ProtoField.string("zorvex.record", "Record text"),
    streamed = ProtoField.uint32("zorvex.streamed", "Firmware bytes sent"),
}
zorvex.fields = f

local ef_problem = ProtoExpert.new("zorvex.problem.expert", "Problem", expert.group.RESPONSE_CODE, expert.severity.WARN)
zorvex.experts = { ef_problem }

-- The program's kind codes (maintenance/Traffic.h).
local line_kinds = {
    [1] = "open", [2] = "close", [3] = "settings", [4] = "purge", [5] = "drain", [6] = "hang-up",
    [7] = "wait", [8] = "time-out", [9] = "cancel", [10] = "failed",
}
local all_kinds = {
    [20] = "upload-request", [21] = "image-download", [22] = "block-read", [23] = "block-write",
    [24] = "end-of-blocks", [25] = "command-73", [26] = "ack", [27] = "nak", [28] = "esc-probe",
    [29] = "info-request", [30] = "next-record", [31] = "firmware-install", [32] = "firmware-stream",
    [33] = "xmodem-block", [34] = "xmodem-eot", [35] = "key", [36] = "data",
    [50] = "upload-reply", [51] = "block-reply", [52] = "identity-record", [53] = "network-record",
    [54] = "product-model-record", [55] = "firmware-version-record", [56] = "firmware-date-record",
    [57] = "menu-text", [58] = "xmodem-crc-request", [59] = "xmodem-cancel", [60] = "unexpected",
}
for k, v in pairs(line_kinds) do all_kinds[k] = v end

local records = {
    { kind = "identity-record", bytes = 16 }, { kind = "network-record", bytes = 12 },
    { kind = "product-model-record", bytes = 256 }, { kind = "firmware-version-record", bytes = 16 },
    { kind = "firmware-date-record", bytes = 32 },
}

-- The line's state for each port, as the packets come in order; what each
-- packet was found to be is kept, so that later passes show the same.
local ports = {}
local found = {}

function zorvex.init()
    ports = {}
    found = {}
end

local function state_of(port)
    local s = ports[port]
    if not s then
        s = { context = "none", awaiting_ack = false, record = -1, streamed = 0, model = "", expect = nil }
        ports[port] = s
    end
    return s
end

local function b(bytes, i) return bytes:byte(i + 1) end

local function sum(bytes, from, to)
    local total = 0
    for i = from, to do total = total + bytes:byte(i + 1) end
    return total
end

local function checksum8(bytes, from, to) return (256 - sum(bytes, from, to) % 256) % 256 end

local function checked(ok) if ok then return "checksum ok" else return "checksum wrong" end end

local function cut(got, of) return "cut after " .. got .. " of " .. of .. " bytes" end

local function is_text(c) return (c >= 0x20 and c < 0x7F) or c == 13 or c == 10 or c == 9 or c == 8 end

local function header_bytes(model)
    if model == "TK210" or model == "TK230" then return 10 end
    return 12
end

-- A unit the program sent: its kind and verdict, and what it asks for next.
local function outbound(s, bytes)
    local n = #bytes
    local r = { kind = "data" }
    local next_context, ack = s.context, false
    local keeps = false
    if bytes == "\x54\x45\x45" then
        r.kind = "upload-request"; next_context = "upload"
    elseif n >= 19 and bytes:sub(1, 3) == "\x4E\x45\x45" then
        r.kind = "image-download"
        local length = b(bytes, 3) + 256 * b(bytes, 4)
        local s16 = sum(bytes, 7, n - 3) % 65536
        r.checksum = b(bytes, n - 2) + 256 * b(bytes, n - 1)
        r.checksum_expected = s16
        r.length = length
        r.verdict = checked(length == n - 9 and s16 == r.checksum)
        next_context = "ack"; ack = true
    elseif n >= 9 and bytes:sub(1, 2) == "\xA5\xCE" and (b(bytes, 3) == 0xF5 or b(bytes, 3) == 0xFA) then
        local read = b(bytes, 3) == 0xF5
        if read then r.kind = "block-read" else r.kind = "block-write" end
        r.command = b(bytes, 3); r.block = b(bytes, 5); r.length = b(bytes, 7)
        r.checksum = b(bytes, n - 1); r.checksum_expected = checksum8(bytes, 3, n - 2)
        r.verdict = checked(r.checksum == r.checksum_expected and b(bytes, 2) == n - 3)
        if read then next_context = "block-read" else next_context = "ack" end
        ack = true
    elseif bytes == "\xA5\xA5" then
        r.kind = "end-of-blocks"; next_context = "none"
    elseif bytes == "\xA5\xFB" then
        r.kind = "firmware-install"; next_context = "firmware"; s.streamed = 0; ack = true
    elseif bytes == "\xA5\xDD" then
        r.kind = "info-request"; next_context = "info"; s.record = -1; ack = true
    elseif n == 132 and b(bytes, 0) == 0x01 and b(bytes, 2) == 255 - b(bytes, 1) then
        r.kind = "xmodem-block"; r.block = b(bytes, 1)
        r.checksum = b(bytes, 131); r.checksum_expected = sum(bytes, 3, 130) % 256
        r.verdict = checked(r.checksum == r.checksum_expected)
        next_context = "xmodem"
    elseif n == 1 and s.context == "xmodem" and b(bytes, 0) == 0x04 then
        r.kind = "xmodem-eot"; keeps = true
    elseif n == 1 and s.context == "info" and b(bytes, 0) == 0xDD then
        r.kind = "next-record"; keeps = true
        if s.record + 1 < #records then
            s.record = s.record + 1
            s.expect = records[s.record + 1].kind
        end
    elseif n == 1 and b(bytes, 0) == 0x73 then
        r.kind = "command-73"; next_context = "none"
    elseif n == 1 and b(bytes, 0) == 0x06 then
        r.kind = "ack"
    elseif n == 1 and b(bytes, 0) == 0x1B then
        r.kind = "esc-probe"; next_context = "menu"
    elseif s.context == "firmware" then
        r.kind = "firmware-stream"; keeps = true
        s.streamed = s.streamed + n
        r.streamed = s.streamed
    elseif n == 1 then
        r.kind = "key"; next_context = "menu"
    end
    if r.kind ~= "next-record" then s.expect = nil end
    if not keeps then
        s.context = next_context
        s.awaiting_ack = ack
    end
    return r
end

-- A unit the gateway sent.
local function inbound(s, bytes)
    local n = #bytes
    local c = b(bytes, 0)
    local r = { kind = "unexpected" }
    if s.expect == "block-reply" then
        r.kind = "block-reply"; s.expect = nil
        if n < 66 then
            r.verdict = cut(n, 66)
        else
            r.block = b(bytes, 0)
            r.checksum = b(bytes, 65); r.checksum_expected = checksum8(bytes, 0, 64)
            r.verdict = checked(r.checksum == r.checksum_expected)
        end
    elseif s.expect and s.expect:find("record$") then
        for _, rec in ipairs(records) do
            if rec.kind == s.expect then
                r.kind = rec.kind
                if n < rec.bytes then r.verdict = cut(n, rec.bytes) end
            end
        end
        s.expect = nil
    elseif s.awaiting_ack and n == 1 and (c == 0x06 or c == 0x15) then
        if c == 0x15 then
            r.kind = "nak"
        else
            r.kind = "ack"
            if s.context == "block-read" then
                s.awaiting_ack = false; s.expect = "block-reply"
            elseif s.context == "info" then
                s.awaiting_ack = false; s.record = 0; s.expect = records[1].kind
            elseif s.context ~= "firmware" then
                s.awaiting_ack = false
            end
        end
    elseif s.context == "xmodem" and n == 1 then
        if c == 0x06 then r.kind = "ack"
        elseif c == 0x15 then r.kind = "nak"
        elseif c == 0x43 then r.kind = "xmodem-crc-request"
        elseif c == 0x18 then r.kind = "xmodem-cancel" end
    elseif s.context == "upload" then
        s.context = "none"
        if n >= 2 and bytes:sub(1, 2) == "\x54\x52" then
            r.kind = "upload-reply"
            if n < 4 then
                r.verdict = cut(n, 4)
            else
                r.length = b(bytes, 2) + 256 * b(bytes, 3)
                local whole = 4 + r.length + 2
                if n < whole then r.verdict = cut(n, whole) end
                r.header_bytes = header_bytes(s.model)
            end
        end
    elseif not s.awaiting_ack then
        r.kind = "menu-text"
        for i = 1, n do
            if not is_text(bytes:byte(i)) then r.kind = "unexpected" end
        end
    end
    return r
end

-- A line event: the program's kind; an opening starts a new exchange.
local function line_event(s, port, kind, text)
    if kind == "open" and not text:find("^port in use") then
        ports[port] = nil
        s = state_of(port)
        local model = text:match("^[^,]*, ([^,]*),")
        s.model = model or ""
    elseif kind == "wait" and text:find("^Xmodem answer") and s.context ~= "xmodem" then
        s.context = "xmodem"; s.awaiting_ack = false; s.expect = nil
    elseif kind == "time-out" or kind == "hang-up" or kind == "close" then
        -- A unit being gathered ended with it.
        if s.expect == "block-reply" or (s.expect and s.expect:find("record$")) then s.expect = nil end
    end
end

function zorvex.dissector(buffer, pinfo, tree)
    if buffer:len() < 13 or buffer(0, 1):uint() ~= 1 then return 0 end
    pinfo.cols.protocol = "Zorvex"
    local code = buffer(1, 1):uint()
    local port = buffer(2, 2):uint()
    local direction = buffer(9, 1):uint()
    local text_length = buffer(10, 2):uint()
    if buffer:len() < 13 + text_length or buffer:len() < 13 + text_length + buffer(12 + text_length, 1):uint() then
        return 0
    end
    local text = ""
    if text_length > 0 then text = buffer(12, text_length):raw() end
    local verdict_length = buffer(12 + text_length, 1):uint()
    local bytes_at = 13 + text_length + verdict_length
    local bytes = ""
    if buffer:len() > bytes_at then bytes = buffer(bytes_at):raw() end

    local r = found[pinfo.number]
    if not r then
        local s = state_of(port)
        if direction == 0 then
            r = { kind = line_kinds[code] or "unexpected" }
            line_event(s, port, r.kind, text)
        elseif direction == 2 then
            r = outbound(s, bytes)
        else
            r = inbound(s, bytes)
        end
        found[pinfo.number] = r
    end

    local t = tree:add(zorvex, buffer(), "Zorvex " .. r.kind)
    t:add(f.kind, r.kind)
    if r.verdict then
        local v = t:add(f.verdict, r.verdict)
        if r.verdict ~= "checksum ok" then v:add_proto_expert_info(ef_problem, r.verdict) end
    end
    t:add(f.version, buffer(0, 1))
    t:add(f.program_kind, all_kinds[code] or tostring(code))
    t:add(f.port, buffer(2, 2))
    t:add(f.exchange, buffer(4, 4))
    t:add(f.problem, buffer(8, 1), buffer(8, 1):uint() % 2 == 1)
    t:add(f.direction, buffer(9, 1))
    if text_length > 0 then t:add_packet_field(f.text, buffer(12, text_length), ENC_UTF_8) end
    if verdict_length > 0 then t:add(f.program_verdict, buffer(13 + text_length, verdict_length)) end
    if #bytes > 0 then
        local bb = buffer(bytes_at)
        t:add(f.bytes, bb)
        if r.command then t:add(f.command, bb(3, 1)) end
        if r.block then t:add(f.block, r.block) end
        if r.length then t:add(f.length, r.length) end
        if r.checksum then t:add(f.checksum, r.checksum) end
        if r.checksum_expected then t:add(f.checksum_expected, r.checksum_expected) end
        if r.streamed then t:add(f.streamed, r.streamed) end
        if r.kind == "block-reply" and #bytes >= 65 then t:add(f.data, bb(1, 64)) end
        if r.kind == "block-write" and #bytes > 9 then t:add(f.data, bb(8, #bytes - 9)) end
        if r.kind == "xmodem-block" then t:add(f.data, bb(3, 128)) end
        if r.kind == "upload-reply" and r.header_bytes and #bytes >= 4 + r.header_bytes + 2 then
            t:add(f.header, bb(4, r.header_bytes))
            local image = #bytes - 4 - r.header_bytes - 2
            if image > 0 then t:add(f.image, bb(4 + r.header_bytes, image)) end
            t:add(f.trailer, bb(#bytes - 2, 2))
        end
        if r.kind:find("record$") or r.kind == "menu-text" then t:add(f.record, bb()) end
    end
    local info = r.kind
    if r.block then info = info .. " " .. r.block end
    if text_length > 0 then info = info .. "  " .. text end
    if r.verdict then info = info .. "  [" .. r.verdict .. "]" end
    pinfo.cols.info = info
    return buffer:len()
end

DissectorTable.get("wtap_encap"):add(wtap_encaps.USER0, zorvex)
